torvane_test(tutorial_tests
    SOURCES
        Tutorial_test.cpp
    LIBS torvane_game)

torvane_test(tutorial_screen_tests
    SOURCES
        MissionScreens_test.cpp
    LIBS torvane_content)

torvane_test(tutorial_session_tests
    SOURCES
        TutorialSession_test.cpp
    LIBS torvane_content)
