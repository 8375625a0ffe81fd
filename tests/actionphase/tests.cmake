torvane_test(actionphase_tests
    SOURCES
        AutoRespawn_test.cpp
        Collectibles_test.cpp
        RewardsAndWidgets_test.cpp
        DrivingScene_test.cpp
        DrivingSession_test.cpp
        Hud_test.cpp
        InterfaceDoors_test.cpp
        PauseScreens_test.cpp
        VehicleLoader_test.cpp
        WayPointManager_test.cpp
    LIBS torvane_content)
