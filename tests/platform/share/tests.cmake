torvane_test(platform_share_tests
    SOURCES
        clipboard_test.cpp
        share_test.cpp
    LIBS torvane_platform)
