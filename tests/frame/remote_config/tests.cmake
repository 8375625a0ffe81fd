torvane_test(remote_config_data_tests
    SOURCES
        remote_catalogue_classes_test.cpp
        remote_gameplay_classes_test.cpp
        local_defaults_test.cpp
        fetched_values_test.cpp
    LIBS torvane_game)
target_compile_definitions(remote_config_data_tests PRIVATE TORVANE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")

# The configuration in use and its start-up fetcher, against scripted services and the services app's server.
torvane_test(remote_config_startup_tests
    SOURCES
        RemoteConfig_test.cpp
        FirebaseRemoteConfig_test.cpp
        RemoteConfigOverHttp_test.cpp
    LIBS torvane_content torvane_services_core)
target_compile_definitions(remote_config_startup_tests PRIVATE TORVANE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")

# End to end: the services executable started by the test, and the game executable run against it.
torvane_test(remote_config_run_tests
    SOURCES
        RemoteConfigRun_test.cpp
    LIBS torvane_content)
target_compile_definitions(remote_config_run_tests PRIVATE
    TORVANE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    TORVANE_SERVICES_BINARY="$<TARGET_FILE:torvane_services>"
    TORVANE_GAME_BINARY="$<TARGET_FILE:torvane>")
add_dependencies(remote_config_run_tests torvane_services torvane)

# The debug switches, against the developer flavour.
torvane_test(remote_config_developer_tests DEVELOPER_FLAVOUR
    SOURCES
        RemoteConfigDebug_test.cpp
    LIBS torvane_content)
target_compile_definitions(remote_config_developer_tests PRIVATE TORVANE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
