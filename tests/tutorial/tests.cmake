torvane_test(tutorial_tests
    SOURCES
        Tutorial_test.cpp
        Cinematics_test.cpp
    LIBS torvane_game)

torvane_test(tutorial_screen_tests
    SOURCES
        MissionScreens_test.cpp
        TutorialScreens_test.cpp
    LIBS torvane_content)

torvane_test(tutorial_mission_kinds_tests
    SOURCES
        DestructionMissions_test.cpp
        MissionSupport_test.cpp
    LIBS torvane_content)

torvane_test(tutorial_session_tests
    SOURCES
        TutorialSession_test.cpp
    LIBS torvane_content)

torvane_test(cinematic_drive_tests
    SOURCES
        TutorialCinematics_test.cpp
        ZoneCinematic_test.cpp
    LIBS torvane_content)

torvane_test(tutorial_mission_run_tests
    SOURCES
        TutorialMissionRun_test.cpp
    LIBS torvane_content)

# The tutorial selector once more against the developer flavour, where it takes the choice.
torvane_test(tutorial_selector_developer_tests DEVELOPER_FLAVOUR
    SOURCES
        TutorialSelectorDeveloper_test.cpp
    LIBS torvane_game)
# The developer keys of the mission views, against the developer flavour.
torvane_test(tutorial_developer_keys_tests DEVELOPER_FLAVOUR
    SOURCES
        TutorialDeveloperKeys_test.cpp
    LIBS torvane_content)
# The zone guidance and the drive-in garages in the real driving scene and map sectors.
torvane_test(tutorial_guidance_tests
    SOURCES
        Guidance_test.cpp
        Garage_test.cpp
    LIBS torvane_content)
# The guidance's developer shortcuts, against the developer flavour where they exist.
torvane_test(tutorial_guidance_developer_tests DEVELOPER_FLAVOUR
    SOURCES
        GuidanceDeveloper_test.cpp
    LIBS torvane_content)
