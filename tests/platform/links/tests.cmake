torvane_test(platform_links_tests
    SOURCES
        links_test.cpp
        deep_links_test.cpp
        url_handler_test.cpp
    LIBS torvane_platform)
