list(APPEND TORVANE_SOURCES
    Beacon.cpp
    CinematicController.cpp
    FTUEUIMiniTipBox.cpp
    ManagerFTUE.cpp
    MissionEntryPointTrigger.cpp
    TutorialMissions.cpp
    TutorialMissionsSceneController.cpp
    UICinematicBars.cpp
    UIMissionController.cpp
)
