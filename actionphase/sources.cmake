list(APPEND TORVANE_SOURCES
    Challenge.cpp
    ManagerChallengeData.cpp
    challenges/ChallengeEntryPointTrigger.cpp
    challenges/ZAV_WayPointManager.cpp
    collectibles/CIGPopUpPickCoin.cpp
    collectibles/ManagerCIG.cpp
    driving/ActionPhaseLogic.cpp
    driving/SecureSpawnCollider.cpp
    driving/ZAV_FindCamera.cpp
    hud/UIActionPhaseLogic.cpp
    hud/UIHUD.cpp
    hud/UIShowVehicleToUnlock.cpp
)
