/*
 * Counts the groups knocked over in a timed run and turns the count into a record, a completion
 * and a payout. StartChallenge resets the run and subscribes the counter, Update ends the run when
 * the time is used up, and FinishChallenge unsubscribes and settles the result. A separate
 * subscription, held from Start to OnDisable, stores the car's pose when a pause panel opens.
 */
#include "actionphase/challenges/CrashableInGameManager.h"

#include "actionphase/challenges/Challenge.h"
#include "actionphase/challenges/ChallengeInfo.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/UIPause.h"
#include "actionphase/driving/UIPauseChallenge.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "world/props/ZAV_CrashableObject_ConnectedParent.h"

void CrashableInGameManager::Start()
{
    ChallengeInGameManager::Start();
    // Removing first leaves one subscription even if Start has run before.
    UINavigationManager::ScreenShowed.Remove(this, &CrashableInGameManager::OnPanelShowed);
    UINavigationManager::ScreenShowed.Add(this, &CrashableInGameManager::OnPanelShowed);
}

void CrashableInGameManager::PreStartChallenge()
{
    ChallengeInGameManager::PreStartChallenge();
    const ZAV_CarInput* input = SceneCarInput();
    playerCar = input ? Ref<GameObject>(input->gameObject()) : Ref<GameObject>();
}

void CrashableInGameManager::StartChallenge()
{
    chronometer.Start();
    TotalSeconds = kRunSeconds;
    TotalCrashed = 0;
    // The same guard for a restarted run: a group must not be counted twice.
    ZAV_CrashableObject_ConnectedParent::CrashableTriggered.Remove(this, &CrashableInGameManager::OnCrashableTriggered);
    ZAV_CrashableObject_ConnectedParent::CrashableTriggered.Add(this, &CrashableInGameManager::OnCrashableTriggered);
}

void CrashableInGameManager::Update()
{
    // The clock runs in the Playing state alone, so the camera, the countdown and the aftermath
    // cost no time.
    if (challengeState != ChallengeState::Playing) return;
    TotalSeconds -= engine().time().deltaTime();
    if (TotalSeconds < 0.0f) EndChallenge();
}

void CrashableInGameManager::OnCrashableTriggered(ZAV_CrashableObject_ConnectedParent*)
{
    ++TotalCrashed;
    TotalCrashedChanged.Raise(TotalCrashed);
}

void CrashableInGameManager::FinishChallenge(bool& success, bool& _rewardWithCurrency)
{
    success = false;
    _rewardWithCurrency = false;
    // Read before the record changes, so the payout rule works from the state the player had when
    // the run ended.
    const bool carDone = !CarStillToEarn();
    // Freezes the count, so the record, the success test and the analytics below all use the same
    // number.
    StopCounting();
    ChallengeInfo* entry = Entry();
    ChallengeInfo_DAO* saved = entry ? entry->challengePersistentData : nullptr;
    const auto crashed = static_cast<float>(TotalCrashed);
    // Only a higher count replaces a saved one: with 32 saved, 32 changes nothing and 33 is
    // stored, uploaded and flagged as a record.
    if (saved && (saved->score() == -1.0f || saved->score() < crashed)) {
        saved->SetScore(crashed);
        if (entry->challenge) entry->challenge->leaderboard.UploadScore(crashed, false);
        IsRecord = true;
    }
    // Reaching the minimum exactly is enough: with 30 required, 29 fails and 30 succeeds.
    const bool failed = TotalCrashed < minCrashables;
    bool pay = carDone;
    // A challenge completed earlier pays for any successful run, even with the car still to earn.
    // Otherwise `carDone` alone decides the payout, and a first success sets the completed flag.
    if (saved && saved->completed()) {
        instanceCompleted = !failed;
        pay = !failed || carDone;
    } else if (failed) {
        instanceCompleted = false;
    } else {
        if (saved) saved->SetCompleted(true);
        instanceCompleted = true;
    }
    if (pay) PayRewards(static_cast<int>(PlayerInfo::CurrencyInputSource::crashable_challenge));
    else ReportCarUnlocked(CarUnlockedBy_Original::challenges_crasheable);
    success = !failed;
    // Comes after the score, the completion and the payout, so one save covers them all.
    if (ManagerSaveGame* save = ManagerSaveGame::instance()) save->SaveGame(false);
    ManagerAnalytics::FireEndsChallenge(challengeID, TotalCrashed, TotalCrashed, failed ? "fail" : "success");
    _rewardWithCurrency = pay;
}

void CrashableInGameManager::OnPanelShowed(NavScreen* screen)
{
    // Relies on the order of the states: nothing is stored before Playing, but the states after it
    // still count.
    if (challengeState < ChallengeState::Playing) return;
    if (!dynamic_cast<UIPauseChallenge*>(screen) && !dynamic_cast<UIPause*>(screen)) return;
    StoreCarPoseAsReturnPoint(playerCar.get());
}

void CrashableInGameManager::CarStationary()
{
    if (challengeState >= ChallengeState::Playing) StoreCarPoseAsReturnPoint(playerCar.get());
}

void CrashableInGameManager::StopCounting()
{
    ZAV_CrashableObject_ConnectedParent::CrashableTriggered.Remove(this, &CrashableInGameManager::OnCrashableTriggered);
}

void CrashableInGameManager::OnDisable()
{
    ChallengeInGameManager::OnDisable();
    // Covers a run that is left before FinishChallenge could unsubscribe the counter.
    StopCounting();
    UINavigationManager::ScreenShowed.Remove(this, &CrashableInGameManager::OnPanelShowed);
}
