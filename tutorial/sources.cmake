list(APPEND TORVANE_SOURCES
    guidance/Beacon.cpp
    cinematics/CinematicController.cpp
    missions/FTUEUIMiniTipBox.cpp
    missions/ManagerFTUE.cpp
    missions/MissionEntryPointTrigger.cpp
    missions/TutorialMissions.cpp
    missions/Mission.cpp
    missions/TutorialMissionsSceneController.cpp
    cinematics/UICinematicBars.cpp
    screens/UIMissionController.cpp
)
