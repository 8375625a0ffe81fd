torvane_test(frame_clock_tests
    SOURCES
        Conversor_test.cpp
        Countdown_test.cpp
        Utils_test.cpp
    LIBS torvane_game)
