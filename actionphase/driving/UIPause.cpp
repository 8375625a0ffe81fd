#include "actionphase/driving/UIPause.h"

#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIReturnHomeWarningPopup.h"
#include "actionphase/hud/UIShowVehicleToUnlock.h"
#include "frame/Conversor.h"
#include "frame/ManagerAnalytics.h"
#include "monetization/UIBonification.h"
#include "frame/ManagerScenes.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "playerdata/CarInfo.h"
#include "playerdata/DistanceRewardInfo.h"
#include "playerdata/DistanceRewardInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerRewards.h"
#include "playerdata/ManagerSaveGame.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/navigation/UIStoreScreen.h"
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
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation || !navigation->userInputEnabled()) return false;
    navigation->ToggleUserInput(false);
    return true;
}

DistanceRewardInfo* DistanceReward()
{
    ManagerRewards* rewards = ManagerRewards::instance();
    return rewards ? rewards->distanceRewardInfo.get() : nullptr;
}

bool IsReadyToClaim(const DistanceRewardInfo& reward)
{
    const DistanceRewardInfo_DAO* record = reward.persistentData();
    return record && record->readyToClaim();
}

std::string DistanceUnit()
{
    const ManagerPlayerData* player = ManagerPlayerData::instance();
    return player ? player->GetPlayerDistanceFormat() : std::string();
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
    UpdateDistanceRewardStatus();
    NavScreen::ConfigureScreen(std::move(callback));
}

void UIPause::ConfigurePreShow(ScreenCallback callback)
{
    if (GameObject* leave = leaveMissionButton.get()) leave->SetActive(false);
    if (PauseButtonAnimation* slide = GetComponentInChildren<PauseButtonAnimation>(true)) slide->DoAnimation();
    if (InputControllerManager* pads = InputControllerManager::instance()) pads->EnableCursor(true);
    NavScreen::ConfigurePreShow(std::move(callback));
}

void UIPause::ConfigurePostShow(ScreenCallback callback)
{
    NavScreen::ConfigurePostShow(std::move(callback));
    if (VerticalLayoutGroup* layout = buttonLoayout.get()) layout->SetEnabled(true);
}

void UIPause::UpdateInfo()
{
    info.Update();
    UpdateDistanceRewardTexts();
    UpdateRequirements();
}

void UIPause::UpdateDistanceRewardTexts()
{
    const DistanceRewardInfo* reward = DistanceReward();
    ManagerRewards* rewards = ManagerRewards::instance();
    if (!reward || !rewards) return;
    const std::string unit = " " + DistanceUnit();
    const float total = DAREdovu::Utils::Conversor::FromMettersTotUnit(reward->totalDistance, false, false);
    if (Text* text = distanceRewardTotal.get())
        text->SetText(PauseScreenInfo::Formatted("str_pause_km_reachead", PauseScreenInfo::TwoDecimals(total) + unit));
    if (Text* text = distanceRewardCurrent.get()) {
        text->SetText(PauseScreenInfo::Formatted("str_pause_distance_left",
                                                 PauseScreenInfo::TwoDecimals(rewards->GetDistanceFormatted()) + unit));
    }
    if (Text* text = distanceRewardCredits.get())
        text->SetText(PauseScreenInfo::Formatted("str_pause_win_credits", std::to_string(reward->reward)));
}

void UIPause::UpdateDistanceRewardStatus()
{
    const DistanceRewardInfo* reward = DistanceReward();
    const bool ready = reward && IsReadyToClaim(*reward);
    if (GameObject* claim = distanceRewardClaimButton.get()) claim->SetActive(ready);
    if (GameObject* block = distanceRewardGO.get()) block->SetActive(!ready);
}

void UIPause::ClaimDistanceReward()
{
    DistanceRewardInfo* reward = DistanceReward();
    if (!reward || !IsReadyToClaim(*reward)) return;
    reward->Claim(false);
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowPopUp<UIBonification>();
    UpdateDistanceRewardStatus();
    UpdateDistanceRewardTexts();
}

void UIPause::UpdateRequirements()
{
    ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    carToUnlock = catalogue ? catalogue->GetNextCarToUnlockByDistance() : nullptr;
    if (GameObject* panel = rightPanel.get()) panel->SetActive(carToUnlock != nullptr);
}

void UIPause::GoToGame()
{
    Save();
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->Back();
    ManagerAnalytics::Analytic_MainPause_GoBackToGame.Raise(kAnalyticsPlacement);
}

void UIPause::GoToStore()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowScreen<UIStoreScreen>();
}

void UIPause::GoToMainmenu()
{
    if (!TakeUserInput()) return;
    Save();
    ManagerAnalytics::FireGarageAccess(kGarageAccess);
    ManagerAnalytics::Analytic_MainMenu_Access.Raise(kAnalyticsPlacement);
    LoadGarage();
}

void UIPause::GoToActionPhase()
{
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->LoadActionPhase();
}

void UIPause::ShowWarning()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    UIReturnHomeWarningPopup* popup = navigation ? navigation->ShowPopUp<UIReturnHomeWarningPopup>() : nullptr;
    if (popup) popup->action = [this] { ViewCarInGarage(); };
}

// Needs a next car: without one the right-hand panel, and with it this button, is hidden.
void UIPause::ViewCarInGarage()
{
    if (!carToUnlock || !TakeUserInput()) return;
    GameObject& carrier = engine().CreateGameObject("UIShowVehicleToUnlock");
    carrier.AddComponent<UIShowVehicleToUnlock>().Init(carToUnlock->carID, false);
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->overrideSpawnPoint = false;
    ManagerAnalytics::FireGarageAccess(kGarageAccess);
    ManagerAnalytics::Analytic_MainMenu_Access.Raise(kAnalyticsPlacement);
    LoadGarage();
}
