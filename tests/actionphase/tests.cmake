torvane_test(actionphase_tests UI_LAYOUT_SELF_CHECK
    SOURCES
        AutoRespawn_test.cpp
        Collectibles_test.cpp
        RewardsAndWidgets_test.cpp
        DrivingScene_test.cpp
        DrivingSession_test.cpp
        SectorCrossing_test.cpp
        Hud_test.cpp
        InterfaceDoors_test.cpp
        PauseScreens_test.cpp
        PhotoMode_test.cpp
        ScreenLabels_test.cpp
        VehicleLoader_test.cpp
        WayPointManager_test.cpp
    LIBS torvane_content)

torvane_test(challenge_tests
    SOURCES
        challenges/ChallengeCatalogue_test.cpp
        challenges/ChallengeKinds_test.cpp
        challenges/ChallengeRun_test.cpp
        challenges/ChallengeScreens_test.cpp
        challenges/WorldBillboards_test.cpp
    LIBS torvane_content)
# The developer challenge list once more against the developer flavour, where it exists.
torvane_test(challenge_developer_tests DEVELOPER_FLAVOUR
    SOURCES
        challenges/ChallengeDebugList_test.cpp
    LIBS torvane_content)

# The driving scene's developer buttons, against the developer flavour.
torvane_test(driving_developer_buttons_tests DEVELOPER_FLAVOUR
    SOURCES
        DeveloperButtons_test.cpp
    LIBS torvane_content)
