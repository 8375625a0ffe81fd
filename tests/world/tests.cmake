torvane_test(world_tests
    SOURCES
        ColourGrading_test.cpp
        DayNight_test.cpp
        PerformanceProfile_test.cpp
        PerformanceManager_test.cpp
        FPSMeasurement_test.cpp
        ProfileModules_test.cpp
        ProfileHooks_test.cpp
    LIBS torvane_game)
