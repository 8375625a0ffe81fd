torvane_test(platform_tween_tests
    SOURCES
        TweenControl_test.cpp
        TweenSequence_test.cpp
        TweenShortcuts_test.cpp
        TweenStress_test.cpp
        TweenValues_test.cpp
    LIBS torvane_platform)
