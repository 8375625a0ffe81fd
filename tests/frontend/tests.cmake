torvane_test(frontend_tests
    SOURCES
        GarageDummiesReferences_test.cpp
        GarageCamera_test.cpp
        CameraOrbiter_test.cpp
        MainMenuLogic_test.cpp
        UIGarageRequirements_test.cpp
        FreeCamAndCheats_test.cpp
        Settings_test.cpp
    LIBS torvane_content)
