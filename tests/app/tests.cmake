torvane_test(app_tests
    SOURCES
        AppOptions_test.cpp
        HeadlessRun_test.cpp
    LIBS torvane_app_core)
target_compile_definitions(app_tests PRIVATE TORVANE_GAME_BINARY="$<TARGET_FILE:torvane>")
add_dependencies(app_tests torvane)
