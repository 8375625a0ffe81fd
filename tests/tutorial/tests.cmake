torvane_test(tutorial_tests
    SOURCES
        Tutorial_test.cpp
        Cinematics_test.cpp
    LIBS torvane_game)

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
