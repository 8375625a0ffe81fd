torvane_test(tools_soundgen_tests
    SOURCES
        Synth_test.cpp
    LIBS torvane_soundgen_core)
target_compile_definitions(tools_soundgen_tests PRIVATE TORVANE_RECIPE_FILE="${PROJECT_SOURCE_DIR}/assets/sounds/clips.json")
