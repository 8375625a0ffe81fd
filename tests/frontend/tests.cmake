torvane_test(frontend_tests UI_LAYOUT_SELF_CHECK
    SOURCES
        GarageDummiesReferences_test.cpp
        GarageCamera_test.cpp
        FirstPanels_test.cpp
        GameModes_test.cpp
        GarageMiniatures_test.cpp
        DisplayCarSettling_test.cpp
        GarageSceneContent_test.cpp
        CameraOrbiter_test.cpp
        MainMenuLogic_test.cpp
        UIGarageRequirements_test.cpp
        UIGarage_test.cpp
        MenuLabels_test.cpp
        HomeCards_test.cpp
        DailyReward_test.cpp
        UIGarageScroll_test.cpp
        CameraCarPurchase_test.cpp
        GarageWidgets_test.cpp
        FreeCamAndCheats_test.cpp
        Settings_test.cpp
        MultiplayerAccessPopup_test.cpp
    LIBS torvane_content)
