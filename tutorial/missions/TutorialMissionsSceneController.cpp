#include "tutorial/missions/TutorialMissionsSceneController.h"

ZUNO::FTUE::Mission* TutorialMissionsSceneController::GetMissionAtIndex(int missionIndex) const
{
    if (missionIndex < 0 || missionIndex >= static_cast<int>(missions.size())) return nullptr;
    return missions[static_cast<std::size_t>(missionIndex)].get();
}

void TutorialMissionsSceneController::StartMission(int index)
{
    ZUNO::FTUE::Mission* mission = GetMissionAtIndex(index);
    if (!mission) return;
    runningIndex = index;
    mission->StartMission();
    MissionStarted.Raise(index);
}
