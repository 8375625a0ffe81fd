list(APPEND TORVANE_SOURCES
    Challenge.cpp
    ManagerChallengeData.cpp
    challenges/ChallengeEntryPointTrigger.cpp
    challenges/ZAV_WayPointManager.cpp
    collectibles/CIGPopUpPickCoin.cpp
    collectibles/ManagerCIG.cpp
    driving/ActionPhaseLogic.cpp
    driving/CarInputManager.cpp
    driving/SecureSpawnCollider.cpp
    driving/VehicleLoader.cpp
    driving/ZAV_FindCamera.cpp
    hud/AdvancedRewardPopUp.cpp
    hud/UIActionPhaseLogic.cpp
    hud/UIHUD.cpp
    hud/UIShowVehicleToUnlock.cpp
)
