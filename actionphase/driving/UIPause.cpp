/*
 * Runs the free-driving pause screen through the navigation steps and its button handlers.
 * ConfigureScreen pauses the driving and fills in the figures, ConfigurePreShow sets up what
 * depends on the current drive, and ConfigurePostShow offers a popup once the base class has done
 * its part. The handlers reach the rest of the game through manager singletons and skip a step
 * whose manager is absent. Both garage exits first pass TakeUserInput, then report to analytics
 * and load the scene. The next car found by UpdateRequirements is kept in carToUnlock for
 * ViewCarInGarage.
 */
#include "actionphase/driving/UIPause.h"

#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIReturnHomeWarningPopup.h"
#include "actionphase/hud/UIShowVehicleToUnlock.h"
#include "actionphase/hud/UIToUnlockRequirement.h"
#include "actionphase/photo/UIPhotoMode.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "monetization/store/ManagerPopups.h"
#include "monetization/store/UIBonification.h"
#include "monetization/store/UIStore.h"
#include "frame/ManagerScenes.h"
#include "frontend/garage/UIGarageRequirements.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "playerdata/CarInfo.h"
#include "playerdata/DistanceRewardInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerSaveGame.h"
#include "tutorial/missions/Mission.h"
#include "tutorial/missions/TutorialMissionsSceneController.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/PauseButtonAnimation.h"
#include "vehicle/input/InputControllerManager.h"

namespace {
void Save()
{
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->SaveGame(false);
}

// Switches user input off and answers true; false when it was off already (a scene change is starting).
bool TakeUserInput()
{
    // Test and switch belong together: the first caller turns input off, so a second one gets
    // false and must drop its action. An absent navigation manager also gives false, which blocks
    // the exit.
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation || !navigation->userInputEnabled()) return false;
    navigation->ToggleUserInput(false);
    return true;
}

// A tutorial mission is running in this drive.
bool MissionRunning()
{
    const TutorialMissionsSceneController* missions = TutorialMissionsSceneController::instance();
    return missions && missions->IsMissionActive();
}

void LoadGarage()
{
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->LoadSingleScene(Scenes::LA_01_GarageMenu_01, false);
}
}  // namespace

void UIPause::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        if (!topbar) continue;
        topbar->ConfigureTopBar(UIStore::Placement::top_bar_action_phase, UITopbar::TopLeftButtonState::SETTINGS, false,
                                false, false, true, false, kTitleKey, topBarSequenceType);
    }
}

void UIPause::ConfigureScreen(SetUpCallback callback)
{
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) driver->PauseGame();
    UpdateInfo();
    // UpdateInfo refreshes the reward's texts but not its status, so the status needs its own
    // call.
    distanceReward.UpdateStatus();
    rateUsButton.Refresh();
    NavScreen::ConfigureScreen(std::move(callback));
}

void UIPause::ConfigurePreShow(ScreenCallback callback)
{
    // Set both ways on each show, because a mission may have started or ended since the screen was
    // last seen.
    if (GameObject* leave = leaveMissionButton.get()) leave->SetActive(MissionRunning());
    if (PauseButtonAnimation* slide = GetComponentInChildren<PauseButtonAnimation>(true)) slide->DoAnimation();
    if (InputControllerManager* pads = InputControllerManager::instance()) pads->EnableCursor(true);
    NavScreen::ConfigurePreShow(std::move(callback));
}

void UIPause::ConfigurePostShow(ScreenCallback callback)
{
    NavScreen::ConfigurePostShow(std::move(callback));
    if (ManagerPopups* popups = ManagerPopups::instance()) popups->ShowPopupIfNeeded(ABTest_popups::Placements::pause);
    if (VerticalLayoutGroup* layout = buttonLoayout.get()) layout->SetEnabled(true);
}

void UIPause::UpdateInfo()
{
    info.Update();
    distanceReward.UpdateTexts();
    UpdateRequirements();
}

void UIPause::ClaimDistanceReward()
{
    DistanceRewardInfo* reward = PauseDistanceReward::ReadyReward();
    if (!reward) return;
    // The claim comes before the popup and does not depend on it: the reward is claimed even when
    // no popup can be shown.
    reward->Claim(false);
    UINavigationManager* navigation = UINavigationManager::instance();
    if (UIBonification* popup = navigation ? navigation->ShowPopUp<UIBonification>() : nullptr)
        popup->SetupCurrency(UIBonification::currencyType::softCurrency, reward->reward, 0,
                             UIBonification::BonificationTrigger::Distance_Reward, false, 0, nullptr);
    // The claim changes the state of the reward, so its status and texts are brought up to date at
    // once instead of at the next opening.
    distanceReward.UpdateStatus();
    distanceReward.UpdateTexts();
}

void UIPause::UpdateRequirements()
{
    ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    // Looked up afresh on each call. ViewCarInGarage uses this pointer later, so null here hides
    // the panel and also blocks that exit.
    carToUnlock = catalogue ? catalogue->GetNextCarToUnlockByDistance() : nullptr;
    if (GameObject* panel = rightPanel.get()) panel->SetActive(carToUnlock != nullptr);
    if (!carToUnlock) return;
    if (UIGarageRequirements* rows = uiGarageRequirements.get()) rows->ShowFirstRequirements(*carToUnlock);
    if (UIToUnlockRequirement* row = distanceRequirement.get()) row->Init(carToUnlock, RequirementType::distance);
}

void UIPause::GoToGame()
{
    Save();
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->Back();
    ManagerAnalytics::Analytic_MainPause_GoBackToGame.Raise(kAnalyticsPlacement);
}

void UIPause::GoToStore()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowScreen<UIStore>();
}

void UIPause::GoToMainmenu()
{
    // Input is taken before saving and reporting, so a dropped tap neither saves nor counts as a
    // second garage access.
    if (!TakeUserInput()) return;
    Save();
    ManagerAnalytics::FireGarageAccess(kGarageAccess);
    ManagerAnalytics::Analytic_MainMenu_Access.Raise(kAnalyticsPlacement);
    LoadGarage();
}

void UIPause::ReportChallengeLeft()
{
    const ChallengeInGameManager* challenge = ChallengeInGameManager::instance();
    if (!challenge) return;
    // The cast drops the fraction: 75.9 s is reported as 75.
    ManagerAnalytics::FireEndsChallenge(challenge->challengeID, static_cast<int>(challenge->chronometer.elapsedTime), 0,
                                        "leave");
}

void UIPause::GoToActionPhase()
{
    // Reported before the load is requested, while the running challenge can still supply its id
    // and time.
    ReportChallengeLeft();
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->LoadActionPhase();
}

void UIPause::ResetChallenge()
{
    if (ChallengeInGameManager* challenge = ChallengeInGameManager::instance()) challenge->ResetChallenge();
}

void UIPause::ShowWarning()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    UIReturnHomeWarningPopup* popup = navigation ? navigation->ShowPopUp<UIReturnHomeWarningPopup>() : nullptr;
    // The garage opens only if the popup runs this action. It captures the screen by pointer, so
    // the screen must still exist at that moment; the next car and user input are checked then,
    // not here.
    if (popup) popup->action = [this] { ViewCarInGarage(); };
}

// Needs a next car: without one the right-hand panel, and with it this button, is hidden.
void UIPause::ViewCarInGarage()
{
    // The car is tested first: the other way round, a missing car would switch input off with no
    // scene load to follow.
    if (!carToUnlock || !TakeUserInput()) return;
    // The carrier object takes the car's id and is set up before LoadGarage requests the scene
    // change.
    GameObject& carrier = engine().CreateGameObject("UIShowVehicleToUnlock");
    carrier.AddComponent<UIShowVehicleToUnlock>().Init(carToUnlock->carID, false);
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->overrideSpawnPoint = false;
    ReportChallengeLeft();
    ManagerAnalytics::FireGarageAccess(kGarageAccess);
    ManagerAnalytics::Analytic_MainMenu_Access.Raise(kAnalyticsPlacement);
    LoadGarage();
}

void UIPause::GoToPhotoMode()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowScreen<UIPhotoMode>();
}
