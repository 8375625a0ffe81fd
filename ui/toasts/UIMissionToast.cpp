/*
 * Fills a tutorial mission's entry panel and starts that mission on a press. FillInfo stores the
 * index and a copy of the mission data; Show and the click then announce that data through static
 * events, so FillInfo has to come before both.
 */
#include "ui/toasts/UIMissionToast.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/LocalizationManager.h"
#include "tutorial/missions/Mission.h"
#include "tutorial/missions/TutorialMissionsSceneController.h"
#include "ui/navigation/UINavigationManager.h"

void UIMissionToast::Show()
{
    if (showed()) return;
    UIEntryToast::Show();
    // Raised after the base class has shown the panel; the test above keeps repeated calls on a
    // shown panel from raising it again.
    UIMissionToastShowed.Raise(missionData);
}

void UIMissionToast::FillInfo(int index)
{
    _missionIndex = index;
    const TutorialMissionsSceneController* missions = TutorialMissionsSceneController::instance();
    ZUNO::FTUE::Mission* mission = missions ? missions->GetMissionAtIndex(index) : nullptr;
    if (!mission) return;
    missionData = mission->data;
    using ZUNO::FTUE::MissionType;
    // Kinds other than exploration and speed share the last sprite.
    const std::shared_ptr<Sprite> icon = missionData.missionType == MissionType::Exploration ? explorationSprite
                                         : missionData.missionType == MissionType::Speed     ? speedSprite
                                                                                             : detructionSprite;
    if (challengeIcon) challengeIcon->SetSprite(icon);
    const bool complete = mission->GetMissionState() == MissionState::State::Complete;
    if (lbPlayMission) lbPlayMission->SetText(LocalizationManager::TextOf(complete ? keyReplay : keyPlay));
    if (lbRewardContent) lbRewardContent->SetText(mission->GetStringRewareded());
}

void UIMissionToast::ClickEntryCallback()
{
    const ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    // An index of -1 means that no mission has been filled in yet.
    if (!logic || logic->gameState != ActionPhaseLogic::GameState::PlayMode || _missionIndex == -1) return;
    if (UINavigationManager* navigation = UINavigationManager::instance()) {
        navigation->CloseAllToasts();
        ToggleCarDashboard(true);
    }
    // Listeners hear of the click before the mission starts, and they hear of it even when there
    // is no mission controller.
    UIMissionToastClicked.Raise(missionData);
    if (TutorialMissionsSceneController* missions = TutorialMissionsSceneController::instance()) {
        missions->StartMission(_missionIndex);
    }
    Hide();
}
