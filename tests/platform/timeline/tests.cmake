torvane_test(platform_timeline_tests
    SOURCES
        PlayableDirector_test.cpp
        VirtualCamera_test.cpp
    LIBS torvane_platform)
