torvane_test(frame_startup_tests
    SOURCES
        InitializationController_test.cpp
    LIBS torvane_game)
