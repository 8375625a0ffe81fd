torvane_test(platform_analytics_tests
    SOURCES
        local_analytics_test.cpp
    LIBS torvane_platform)
