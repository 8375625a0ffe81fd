list(APPEND TORVANE_SOURCES
    guidance/Beacon.cpp
    cinematics/CinematicController.cpp
    missions/DebugFTUE_TutorialSelector.cpp
    missions/FTUEUIMiniTipBox.cpp
    missions/LeaveMissionButton.cpp
    missions/ManagerFTUE.cpp
    missions/MissionEntryPointTrigger.cpp
    missions/MissionEntryPointVisualCanvas.cpp
    missions/TutorialMissions.cpp
    missions/Mission.cpp
    missions/TutorialMissionsSceneController.cpp
    cinematics/UICinematicBars.cpp
    screens/UIMissionController.cpp
)
