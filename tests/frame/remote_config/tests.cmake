torvane_test(remote_config_data_tests
    SOURCES
        remote_catalogue_classes_test.cpp
        remote_gameplay_classes_test.cpp
        local_defaults_test.cpp
        fetched_values_test.cpp
    LIBS torvane_game)
target_compile_definitions(remote_config_data_tests PRIVATE TORVANE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
