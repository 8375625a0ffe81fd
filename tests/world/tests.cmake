torvane_test(world_tests
    SOURCES
        LodDetectors_test.cpp
        PerformanceProfile_test.cpp
        lighting/NightLights_test.cpp
        planes/AirportScenery_test.cpp
        props/Breakables_test.cpp
        props/CrashEffects_test.cpp
        props/Crashables_test.cpp
        props/Darkness_test.cpp
        props/LodHelpers_test.cpp
        props/PropPools_test.cpp
        props/TriggeredLod_test.cpp
        props/VertexPainters_test.cpp
        streaming/SectorStreaming_test.cpp
    LIBS torvane_game)
