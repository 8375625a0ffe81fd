torvane_test(world_tests
    SOURCES
        PerformanceProfile_test.cpp
    LIBS torvane_game)
