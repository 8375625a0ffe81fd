torvane_test(tutorial_tests
    SOURCES
        Tutorial_test.cpp
        Cinematics_test.cpp
    LIBS torvane_game)

torvane_test(tutorial_mission_kinds_tests
    SOURCES
        DestructionMissions_test.cpp
        MissionSupport_test.cpp
    LIBS torvane_content)

torvane_test(tutorial_session_tests
    SOURCES
        TutorialSession_test.cpp
    LIBS torvane_content)

torvane_test(zone_cinematic_tests
    SOURCES
        ZoneCinematic_test.cpp
    LIBS torvane_content)

torvane_test(tutorial_mission_run_tests
    SOURCES
        TutorialMissionRun_test.cpp
    LIBS torvane_content)
