list(APPEND TORVANE_SOURCES
    guidance/Beacon.cpp
    cinematics/CinematicController.cpp
    missions/FTUEUIMiniTipBox.cpp
    missions/ManagerFTUE.cpp
    missions/MissionEntryPointTrigger.cpp
    missions/TutorialMissions.cpp
    missions/TutorialMissionsSceneController.cpp
    cinematics/UICinematicBars.cpp
    screens/UIMissionBoard.cpp
    screens/UIMissionController.cpp
    screens/UIMissionIntro.cpp
    screens/UIMissionOutro.cpp
    screens/UIMissionRetryButton.cpp
    screens/UIMissionScreen.cpp
    screens/UIMissionWinLoseScreen.cpp
)
