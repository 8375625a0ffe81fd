list(APPEND TORVANE_SOURCES
    Challenge.cpp
    ManagerChallengeData.cpp
    challenges/ZAV_WayPointManager.cpp
    driving/ActionPhaseLogic.cpp
    driving/SecureSpawnCollider.cpp
    driving/ZAV_FindCamera.cpp
    hud/UIActionPhaseLogic.cpp
    hud/UIHUD.cpp
)
