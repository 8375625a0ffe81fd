torvane_test(tutorial_tests
    SOURCES
        Tutorial_test.cpp
    LIBS torvane_game)
