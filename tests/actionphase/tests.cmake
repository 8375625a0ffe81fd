torvane_test(actionphase_tests
    SOURCES
        DrivingScene_test.cpp
        Hud_test.cpp
        InterfaceDoors_test.cpp
        VehicleLoader_test.cpp
        WayPointManager_test.cpp
    LIBS torvane_content)
