torvane_test(platform_animation_tests
    SOURCES
        Animator_test.cpp
    LIBS torvane_platform)
