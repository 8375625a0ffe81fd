torvane_test(platform_purchases_tests
    SOURCES
        local_purchases_test.cpp
    LIBS torvane_platform)
