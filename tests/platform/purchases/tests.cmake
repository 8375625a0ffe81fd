torvane_test(platform_purchases_tests
    SOURCES
        local_purchases_test.cpp
        local_online_services_test.cpp
    LIBS torvane_platform)
