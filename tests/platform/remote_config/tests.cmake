torvane_test(platform_remote_config_tests
    SOURCES
        remote_config_client_test.cpp
        remote_config_template_test.cpp
    LIBS torvane_platform)
