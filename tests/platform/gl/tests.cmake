# Window and OpenGL tests run on a private Xvfb through tests/harness/with_display.sh (listing the tests too); without one they
# skip with the reason.
torvane_test(platform_gl_tests
    SOURCES
        GlLighting_test.cpp
        GlRender_test.cpp
        GlQuality_test.cpp
        GlUi_test.cpp
        Window_test.cpp
    LIBS torvane_platform PkgConfig::SDL2
    RUNNER "${PROJECT_SOURCE_DIR}/tests/harness/with_display.sh")
