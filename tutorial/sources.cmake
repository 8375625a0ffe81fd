list(APPEND TORVANE_SOURCES
    CinematicController.cpp
    FTUEUIMiniTipBox.cpp
    ManagerFTUE.cpp
    TutorialMissions.cpp
    TutorialMissionsSceneController.cpp
)
