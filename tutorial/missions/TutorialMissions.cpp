#include "tutorial/missions/TutorialMissions.h"

#include "playerdata/FTUE_Persistent.h"
#include "playerdata/ManagerSaveGame.h"

namespace ZUNO::FTUE {

void TutorialMissions::DoTutorial(std::function<void()> onFinish)
{
    finishTutorialCallback = std::move(onFinish);
    active = true;
}

float TutorialMissions::GetNormalizedProgress()
{
    return FTUEPersistent->DAOFTUE.rawProgres3();
}

void TutorialMissions::SetProgres(float value)
{
    FTUEPersistent->DAOFTUE.SetRawProgres3(value);
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->SaveGame(false);
}

}  // namespace ZUNO::FTUE
