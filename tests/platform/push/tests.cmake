torvane_test(platform_push_tests
    SOURCES
        PushClient_test.cpp
        DesktopNotifications_test.cpp
    LIBS torvane_services_core torvane_platform)
