list(APPEND TORVANE_SOURCES
    guidance/Beacon.cpp
    guidance/SkipBeaconsCheto.cpp
    guidance/ZAV_ExteriorPaintPGarage_Door.cpp
    guidance/ZAV_ExteriorPaintGarage_SceneTrigger.cpp
    guidance/ZoneCinematicsController.cpp
    cinematics/CinematicController.cpp
    missions/FTUEUIMiniTipBox.cpp
    missions/ManagerFTUE.cpp
    missions/MissionEntryPointTrigger.cpp
    missions/TutorialMissions.cpp
    missions/TutorialMissionsSceneController.cpp
    cinematics/UICinematicBars.cpp
    screens/UIMissionController.cpp
)
