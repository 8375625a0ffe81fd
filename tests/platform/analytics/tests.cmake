torvane_test(platform_analytics_tests
    SOURCES
        local_analytics_test.cpp
        analytics_collector_test.cpp
    LIBS torvane_platform PkgConfig::HTTPLIB)
