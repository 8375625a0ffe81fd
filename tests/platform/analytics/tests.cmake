torvane_test(platform_analytics_tests
    SOURCES
        file_analytics_test.cpp
    LIBS torvane_platform)
