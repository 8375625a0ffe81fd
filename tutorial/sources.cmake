list(APPEND TORVANE_SOURCES
    guidance/Beacon.cpp
    cinematics/AnimationEndsListener.cpp
    cinematics/CinematicCanvas.cpp
    cinematics/CinematicController.cpp
    cinematics/CinematicTrigger.cpp
    cinematics/FlyOverAnimator.cpp
    missions/FTUEUIMiniTipBox.cpp
    missions/ManagerFTUE.cpp
    missions/MissionEntryPointTrigger.cpp
    missions/TutorialMissions.cpp
    missions/TutorialMissionsSceneController.cpp
    cinematics/UICinematicBars.cpp
    screens/UIMissionController.cpp
)
