/*
 * Drives a tutorial mission from activation to the destruction of its object. Activate slows the
 * world and leads, through the intro on a first play, to StartMission. From there a run ends
 * either in CompleteMission, whose end screen and reward popups call back one after another until
 * the last one calls Deactivate, or directly in Deactivate when the player leaves. The UI
 * callbacks first check that the mission still exists. The saved state lives in the tutorial
 * record, while alreadyCompleted and firstTimeMission keep what it was at activation.
 */
#include "tutorial/missions/Mission.h"

#include <cmath>
#include <memory>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/CarRewardItemPopUp.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "frame/LocalizationManager.h"
#include "frame/ManagerScenes.h"
#include "frame/TimeManager.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "playerdata/CarInfo.h"
#include "playerdata/FTUE_Persistent.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace ZUNO::FTUE {

namespace {

void RequestSave()
{
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->SaveGame(false);
}

void ToggleUserInput(bool enabled)
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(enabled);
}

void ResumeTimeAtOnce()
{
    if (TimeManager* time = TimeManager::instance()) time->ResumeTime(false, 0.0f, false);
}

std::string PlainNumber(float amount)
{
    return std::to_string(static_cast<long long>(std::trunc(amount)));
}

const CarInfo* CarInfoOf(CarID car)
{
    const ManagerCarInfo* cars = ManagerCarInfo::instance();
    return cars ? cars->GetCarInfoByCarID(car) : nullptr;
}

// A car that is ready to claim counts as the player's already, so it is not awarded a second time;
// an unknown car counts as not owned.
bool PlayerHasCar(CarID car)
{
    const CarInfo* info = CarInfoOf(car);
    return info && (info->IsReadyToClaim() || info->IsOwned());
}

}  // namespace

// The pointer leads into an object the save manager holds; callers look it up for each use and
// keep no copy, since nothing here keeps the record alive.
DAO_FTUE* Mission::Record()
{
    const ManagerSaveGame* saves = ManagerSaveGame::instance();
    const std::shared_ptr<FTUE_Persistent> persistent = saves ? saves->GetPersistent<FTUE_Persistent>() : nullptr;
    return persistent ? &persistent->DAOFTUE : nullptr;
}

void Mission::ResetForNewRun()
{
    MissionCompleted.Clear();
    Analytics_MissionStart.Clear();
    Analytics_MissionComplete.Clear();
    Analytics_MissionZoneBeaconShown.Clear();
    Analytics_MissionZoneEnter.Clear();
    Analytics_MissionRetryPanelShown.Clear();
    Analytics_MissionRetryPanelClosed.Clear();
}

MissionState::State Mission::GetMissionState() const
{
    DAO_FTUE* record = Record();
    return record ? record->GetMissionState(data.missionID) : MissionState::State::ToDo;
}

void Mission::SetMissionState(MissionState::State state)
{
    if (DAO_FTUE* record = Record()) record->SetMissionState(data.missionID, state);
}

// Asking also writes the amount into data, the field GiveCurrencyReward pays a repeat from.
float Mission::GetRemoteConfigRewardedSecondTime()
{
    data.rewardAmountSecondTime = kBaseSecondTimeReward;
    return kBaseSecondTimeReward;
}

std::string Mission::GetStringRewareded()
{
    // The amounts come through the virtual getters, so a concrete mission's own values show. A
    // mission not yet completed that gives a car adds the car text only while the player lacks
    // that car.
    if (GetMissionState() == MissionState::State::Complete) {
        return std::string(" ") + kRewardSprite + PlainNumber(GetRemoteConfigRewardedSecondTime());
    }
    std::string text = kRewardSprite + PlainNumber(GetRemoteConfigRewarded());
    if (data.rewardType == MissionRewardType::Car && !PlayerHasCar(data.carID)) {
        text += kCarSprite + LocalizationManager::TextOf(kNewCarKey);
    }
    return text;
}

Transform* Mission::Car() const
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    return driver && driver->currentCarInput ? &driver->currentCarInput->transform() : nullptr;
}

CarID Mission::CurrentCar() const
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    return driver && driver->currentActionPhaseCarStatus ? driver->currentActionPhaseCarStatus->carID : CarID::none;
}

bool Mission::InMissionZones(Zone zone) const
{
    for (Zone missionZone : data.missionZones)
        if (missionZone == zone) return true;
    return false;
}

void Mission::Activate()
{
    isActive = true;
    RestoreProgress();
    ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    if (driver) {
        driver->DespawnAllItemsPickeables();
        driver->ToggleChallengeEntryPoints(false);
        driver->PauseTime(kActivationTimeScale, true, 0.0f, true, kFrozenTimeScale, false);
    }
    const MissionState::State state = GetMissionState();
    alreadyCompleted = state == MissionState::State::Complete;
    firstTimeMission = state == MissionState::State::ToDo;
    if (firstTimeMission) {
        ShowIntroDialog();
        return;
    }
    ShowMissionInfo();
}

// First play only: the world freezes under the intro screen; its end marks the mission as begun. The freeze is
// forced: the activation's slow-down is still easing in, and an unforced pause would be dropped while it runs.
void Mission::ShowIntroDialog()
{
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) {
        driver->PauseTime(kFrozenTimeScale, false, 0.0f, false, kFrozenTimeScale, true);
    }
    UIActionPhaseLogic* ui = UIActionPhaseLogic::instance();
    if (!ui) return;
    const Ref<Mission> self(*this);
    ui->ShowStartMissionScreen(data, [self] {
        if (self) self->OnIntroDialogFinished();
    });
}

void Mission::OnIntroDialogFinished()
{
    // Saved at once, so a run broken off after this point resumes without the intro.
    SetMissionState(MissionState::State::InProgress);
    RequestSave();
    ShowMissionInfo();
}

void Mission::ShowMissionInfo()
{
    if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) ui->ShowMissionBoard(data);
    StartMission();
}

void Mission::UnShowMissionInfo()
{
    if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) ui->HideMissionBoard();
}

void Mission::StartMission()
{
    // Lifts the slow-down of Activate or the freeze of the intro before play begins.
    ResumeTimeAtOnce();
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    const Zone zone = driver ? driver->currentZone : Zone::None;
    // A car already inside a mission zone counts as having entered it, so the next load of a zone
    // outside them abandons the run.
    if (InMissionZones(zone)) playerVisitedMissionZone = true;
    ManagerScenes::OnZoneLoaded.Remove(this, &Mission::OnZoneChanged);
    ManagerScenes::OnZoneLoaded.Add(this, &Mission::OnZoneChanged);
    firstBeacon = true;
    Analytics_MissionStart.Raise(data.missionID, zone, playerVisitedMissionZone, CurrentCar(), firstTimeMission);
}

void Mission::OnZoneChanged(Zone newZone)
{
    // With Forest as the single mission zone, a City load before Forest has been entered changes
    // nothing, while one after it ends the run.
    if (InMissionZones(newZone)) {
        playerVisitedMissionZone = true;
        return;
    }
    if (playerVisitedMissionZone) Deactivate();
}

void Mission::UpdateProgressInfo(int current)
{
    if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) ui->UpdateMissionProgress(current);
}

void Mission::FirstBeaconShowed(Vector3 position)
{
    if (!firstBeacon) return;
    firstBeacon = false;
    const Transform* car = Car();
    const float distance = car ? Vector3::Distance(car->position(), position) : 0.0f;
    Analytics_MissionZoneBeaconShown.Raise(data, distance);
}

void Mission::CompleteMission()
{
    UIActionPhaseLogic* ui = UIActionPhaseLogic::instance();
    if (ui) ui->ToggleHUDInput(false);
    ToggleUserInput(false);
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) {
        const Ref<Mission> self(*this);
        // The condition turns true when the last reward popup has closed, and also if the mission
        // is destroyed first, so it cannot stay false for good.
        driver->PlayBulletTimeByInput([self] { return !self || self->IsDialogEndFinished(); }, nullptr,
                                      kCompletionRampDownSeconds, kCompletionRampUpSeconds, kCompletionTimeScale,
                                      false);
    }
    if (ui) {
        ui->HideMissionBoard();
        const Ref<Mission> self(*this);
        ui->ShowEndMissionScreen([self] {
            if (self) self->OnEndScreenFinished();
        }, true);
    }
    // The state is written before any reward is paid, which is why the payout goes by
    // alreadyCompleted; asking the saved state then would treat a first completion as a repeat.
    SetMissionState(MissionState::State::Complete);
    RequestSave();
    Analytics_MissionComplete.Raise(data.missionID, false, CurrentCar());
}

void Mission::OnEndScreenFinished()
{
    if (data.rewardType == MissionRewardType::Car && !PlayerHasCar(data.carID)) {
        GiveCarReward();
        return;
    }
    GiveCurrencyReward();
}

// The car is granted as its popup opens; the currency follows when it closes.
void Mission::GiveCarReward()
{
    auto reward = std::make_shared<CarRewardItemPopUp>(data.carID);
    if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) {
        const Ref<Mission> self(*this);
        ui->ShowAdvancedRewardPopUp(reward, [self] {
            if (self) self->GiveCurrencyReward();
        }, false);
    }
    // Stands outside the UI check, so the car is granted even with no UI to show the popup.
    reward->ConsumeReward(CarInfo_DAO::UnlockReason::mission);
}

// The amount is added as the popup opens (the popup shows a balance that already holds it), and saved at once: the Complete state is already on disk, so a run
// killed before the next save would otherwise lose the reward for good.
void Mission::GiveCurrencyReward()
{
    // The multiplier goes to the popup alone and does not change the balance: a first completion
    // with rewardAmount 100.9 adds 100 and hands the popup 100 and 2.
    const float amount = alreadyCompleted ? data.rewardAmountSecondTime : data.rewardAmount;
    const int multiplier = alreadyCompleted ? data.rewardedMultiplierSecondTime : kFirstTimeMultiplier;
    const int currency = static_cast<int>(std::trunc(amount));
    ManagerPlayerData* players = ManagerPlayerData::instance();
    if (PlayerInfo* profile = players ? players->profilePlayerInfo.get() : nullptr) {
        profile->AddCurrency(currency, PlayerInfo::CurrencyInputSource::mission_complete);
        RequestSave();
    }
    if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) {
        const Ref<Mission> self(*this);
        ui->ShowBonificationPopup(currency, multiplier, [self] {
            if (self) self->OnRewardPopupClosed();
        });
    }
}

void Mission::OnRewardPopupClosed()
{
    if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) ui->RestoreHUD();
    onDialogEndFinished = true;
    Deactivate();
}

void Mission::Deactivate()
{
    isActive = false;
    StopMiniTipBoxReminder();
    ResumeTimeAtOnce();
    if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) {
        ui->HideMissionBoard();
        ui->UnRegisterAllBeacons(true);
        ui->ToggleToasts(true);
    }
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) {
        driver->ToggleChallengeEntryPoints(true);
        driver->SpawnAllItemsPickeables();
    }
    // Raised before the object is destroyed, so handlers can still reach the mission; OnDisable
    // then drops the routines and the zone handler and saves progress.
    MissionCompleted.Raise();
    engine().Destroy(gameObject());
}

void Mission::OnDisable()
{
    StopAllRoutines();
    miniTipBoxReminder = {};
    ManagerScenes::OnZoneLoaded.Remove(this, &Mission::OnZoneChanged);
    SaveProgress();
}

void Mission::ShowMiniTipBoxReminder(const std::string& key)
{
    StopMiniTipBoxReminder();
    miniTipBoxReminder = StartRoutine(MiniTipBoxReminder(key));
}

void Mission::StopMiniTipBoxReminder()
{
    StopRoutine(miniTipBoxReminder);
    miniTipBoxReminder = {};
}

// The key is taken by value because the coroutine outlives the call that starts it. Tips come at
// 2.5, 65 and 127.5 seconds: 60 after each tip the beacon is animated, and 2.5 later the next tip
// follows.
Routine Mission::MiniTipBoxReminder(std::string key)
{
    co_await WaitForSeconds{kMiniTipFirstDelaySeconds};
    for (;;) {
        if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) ui->ShowMiniTipbox(key, kMiniTipShowSeconds);
        co_await WaitForSeconds{kMiniTipRepeatSeconds};
        if (UIActionPhaseLogic* ui = UIActionPhaseLogic::instance()) ui->AnimateCurrentBeacon();
        co_await WaitForSeconds{kBeaconAttentionPauseSeconds};
    }
}

}  // namespace ZUNO::FTUE
