torvane_test(platform_tween_tests
    SOURCES
        Sequence_test.cpp
        TweenControl_test.cpp
        TweenShortcuts_test.cpp
        TweenStress_test.cpp
        TweenValues_test.cpp
    LIBS torvane_platform)
