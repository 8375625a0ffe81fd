torvane_test(services_app_tests
    SOURCES
        services_options_test.cpp
        services_settings_test.cpp
        country_and_analytics_service_test.cpp
        pack_service_test.cpp
        pack_downloads_over_http_test.cpp
        remote_config_template_service_test.cpp
        services_server_test.cpp
        default_template_test.cpp
        remote_config_over_http_test.cpp
        time_service_test.cpp
        game_against_services_test.cpp
        analytics_against_services_test.cpp
        online_services_test.cpp
        ads_service_test.cpp
        ads_over_http_test.cpp
        purchase_verify_service_test.cpp
        online_match_client_test.cpp
        games_and_push_against_services_test.cpp
        ads_against_services_test.cpp
        online_run_test.cpp
        online_screens_run_test.cpp
    LIBS torvane_services_core torvane_game PkgConfig::HTTPLIB PkgConfig::LIBARCHIVE)
target_include_directories(services_app_tests PRIVATE "${PROJECT_SOURCE_DIR}/tests/platform/asset_packs")
target_compile_definitions(services_app_tests PRIVATE
    TORVANE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    TORVANE_SERVICES_BINARY="$<TARGET_FILE:torvane_services>"
    TORVANE_GAME_BINARY="$<TARGET_FILE:torvane>"
    TORVANE_PACKS_DIR="${TORVANE_BUILT_PACKS_DIR}")
add_dependencies(services_app_tests torvane_services torvane)
# Its process helper is the harness's, which services_server_test.cpp's own of the same name would hide.
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/online_services_test.cpp" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/online_match_client_test.cpp" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/ads_against_services_test.cpp" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/online_run_test.cpp" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/online_screens_run_test.cpp" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
