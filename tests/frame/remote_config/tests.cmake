torvane_test(remote_config_data_tests
    SOURCES
        remote_catalogue_classes_test.cpp
        remote_gameplay_classes_test.cpp
    LIBS torvane_game)
