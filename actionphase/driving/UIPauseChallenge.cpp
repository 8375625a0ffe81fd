/*
 * Runs the pause screen of a challenge through the same navigation steps as UIPause, sharing its
 * title, analytics placement and challenge report. ConfigureScreen pauses the driving, refreshes
 * the progress and saves, so the button handlers do no saving of their own. Exits that load a
 * scene, and the challenge reset, pass IsUserTryingMultipleClick before they act.
 * UpdateRequirements keeps the next car in carToUnlock, which ViewCarInGarage needs later, after
 * the player has gone through the warning popup.
 */
#include "actionphase/driving/UIPauseChallenge.h"

#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/UIPause.h"
#include "actionphase/hud/UIReturnHomeWarningPopup.h"
#include "actionphase/hud/UIShowVehicleToUnlock.h"
#include "actionphase/hud/UIToUnlockRequirement.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "monetization/store/ManagerPopups.h"
#include "monetization/store/UIBonification.h"
#include "frame/ManagerScenes.h"
#include "frontend/garage/UIGarageRequirements.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "playerdata/CarInfo.h"
#include "playerdata/DistanceRewardInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerSaveGame.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/input/InputControllerManager.h"

namespace {
void LoadGarageScene()
{
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->LoadSingleScene(Scenes::LA_01_GarageMenu_01, false);
}
}  // namespace

bool UIPauseChallenge::IsUserTryingMultipleClick()
{
    // Asking has a side effect: an answer of false has already switched input off. Call it once
    // per action, after the other conditions, and go on with the action when it returns false. An
    // absent navigation manager counts as a repeated click, so the action is dropped.
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation || !navigation->userInputEnabled()) return true;
    navigation->ToggleUserInput(false);
    return false;
}

void UIPauseChallenge::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        if (!topbar) continue;
        topbar->ConfigureTopBar(UIStore::Placement::top_bar_action_phase, UITopbar::TopLeftButtonState::SETTINGS, false,
                                false, false, true, false, UIPause::kTitleKey, topBarSequenceType);
    }
}

void UIPauseChallenge::ConfigureScreen(SetUpCallback callback)
{
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) driver->PauseGame();
    info.Update();
    distanceReward.UpdateTexts();
    distanceReward.UpdateStatus();
    UpdateRequirements();
    rateUsButton.Refresh();
    // The handlers that leave for another scene rely on this save; moving it would mean saving in
    // each of them.
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->SaveGame(false);
    NavScreen::ConfigureScreen(std::move(callback));
}

void UIPauseChallenge::ConfigurePreShow(ScreenCallback callback)
{
    // The opposite of UIPause, which enables the cursor at this step.
    if (InputControllerManager* pads = InputControllerManager::instance()) pads->EnableCursor(false);
    NavScreen::ConfigurePreShow(std::move(callback));
}

void UIPauseChallenge::ConfigurePostShow(ScreenCallback callback)
{
    // The base step goes first, so a popup is requested only after the screen's own post-show work
    // has been started.
    NavScreen::ConfigurePostShow(std::move(callback));
    if (ManagerPopups* popups = ManagerPopups::instance()) popups->ShowPopupIfNeeded(ABTest_popups::Placements::pause);
}

void UIPauseChallenge::UpdateRequirements()
{
    ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    carToUnlock = catalogue ? catalogue->GetNextCarToUnlockByDistance() : nullptr;
    if (GameObject* panel = rightPanel.get()) panel->SetActive(carToUnlock != nullptr);
    // The panel is already hidden here, so its rows can keep their old contents.
    if (!carToUnlock) return;
    if (UIGarageRequirements* rows = uiGarageRequirements.get()) rows->ShowFirstRequirements(*carToUnlock);
    if (UIToUnlockRequirement* row = distanceRequirement.get()) row->Init(carToUnlock, RequirementType::distance);
}

void UIPauseChallenge::ClaimDistanceReward()
{
    DistanceRewardInfo* reward = PauseDistanceReward::ReadyReward();
    // Null means no reward is ready, which also stops a second tap after a successful claim.
    if (!reward) return;
    reward->Claim(false);   // first, so that the popup counts up to the balance with the reward in it
    UINavigationManager* navigation = UINavigationManager::instance();
    if (UIBonification* popup = navigation ? navigation->ShowPopUp<UIBonification>() : nullptr)
        popup->SetupCurrency(UIBonification::currencyType::softCurrency, reward->reward, 0,
                             UIBonification::BonificationTrigger::Distance_Reward, true, 0, nullptr);
    // Runs whether or not the popup appeared, because the claim has already changed what the
    // screen must show.
    distanceReward.UpdateStatus();
    distanceReward.UpdateTexts();
}

// The save happened when the screen opened.
void UIPauseChallenge::GoToGame()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->Back();
}

void UIPauseChallenge::GoToMainmenu()
{
    // Checked before the analytics calls, so a double tap reports one garage access and requests
    // one load.
    if (IsUserTryingMultipleClick()) return;
    ManagerAnalytics::FireGarageAccess(kGarageAccess);
    ManagerAnalytics::Analytic_MainMenu_Access.Raise(UIPause::kAnalyticsPlacement);
    LoadGarageScene();
}

void UIPauseChallenge::GoToActionPhase()
{
    if (IsUserTryingMultipleClick()) return;
    // Sent before the load is requested, while the challenge can still be read; with no challenge
    // running it sends nothing.
    UIPause::ReportChallengeLeft();
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->LoadActionPhase();
}

void UIPauseChallenge::ResetChallenge()
{
    ChallengeInGameManager* challenge = ChallengeInGameManager::instance();
    // The challenge is tested first, so that input stays on when there is nothing to reset.
    if (!challenge || IsUserTryingMultipleClick()) return;
    challenge->ResetChallenge();
}

void UIPauseChallenge::ShowWarning()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    UIReturnHomeWarningPopup* popup = navigation ? navigation->ShowPopUp<UIReturnHomeWarningPopup>() : nullptr;
    // The popup decides whether this runs. It holds a plain pointer to the screen, which must
    // therefore outlive the action, and ViewCarInGarage repeats its own checks at that time.
    if (popup) popup->action = [this] { ViewCarInGarage(); };
}

void UIPauseChallenge::ViewCarInGarage()
{
    // Order matters: with no next car the function returns before the click guard can switch input
    // off.
    if (!carToUnlock || IsUserTryingMultipleClick()) return;
    GameObject& carrier = engine().CreateGameObject("UIShowVehicleToUnlock");
    carrier.AddComponent<UIShowVehicleToUnlock>().Init(carToUnlock->carID, false);
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->overrideSpawnPoint = false;
    UIPause::ReportChallengeLeft();
    // A different access label from GoToMainmenu, so analytics can tell a look at the next car
    // from a plain return to the garage.
    ManagerAnalytics::FireGarageAccess(kToastGarageAccess);
    LoadGarageScene();
}
