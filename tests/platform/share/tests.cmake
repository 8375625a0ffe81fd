torvane_test(platform_share_tests
    SOURCES
        share_test.cpp
    LIBS torvane_platform)
