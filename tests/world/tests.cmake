torvane_test(world_tests
    SOURCES
        DayNight_test.cpp
        PerformanceProfile_test.cpp
    LIBS torvane_game)
