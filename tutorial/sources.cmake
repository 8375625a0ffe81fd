list(APPEND TORVANE_SOURCES
    Beacon.cpp
    CinematicController.cpp
    FTUEUIMiniTipBox.cpp
    ManagerFTUE.cpp
    TutorialMissions.cpp
    TutorialMissionsSceneController.cpp
)
