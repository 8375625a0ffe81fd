torvane_test(tutorial_tests
    SOURCES
        Tutorial_test.cpp
        Cinematics_test.cpp
    LIBS torvane_game)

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

# The tutorial selector once more against the developer flavour, where it takes the choice.
torvane_test(tutorial_selector_developer_tests
    SOURCES
        TutorialSelectorDeveloper_test.cpp
    LIBS torvane_game)
target_sources(tutorial_selector_developer_tests PRIVATE $<TARGET_OBJECTS:torvane_flavour_developer>)
