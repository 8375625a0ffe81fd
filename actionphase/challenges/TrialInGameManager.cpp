/*
 * Drives the checkpoint chain and settles the result of a trial. StartChallenge shows the first
 * checkpoint, each WayPointTriggered shows the next, and FinishChallenge compares the time with
 * the saved best. Two clocks are involved: TotalSeconds, summed frame by frame while Playing, is
 * the score, while the chronometer supplies the time for the analytics reports.
 */
#include "actionphase/challenges/TrialInGameManager.h"

#include "actionphase/challenges/Challenge.h"
#include "actionphase/challenges/ChallengeInfo.h"
#include "actionphase/challenges/ZAV_WaypointElement.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "platform/engine.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"

void TrialInGameManager::StartChallenge()
{
    chronometer.Start();
    // A list filled beforehand is kept, since its order is the order of passing; the scene is
    // searched only when it is empty.
    if (wayPointList.empty()) {
        for (ZAV_WaypointElement* element : engine().FindObjectsOfType<ZAV_WaypointElement>())
            wayPointList.emplace_back(*element);
    }
    // All are hidden first, so that only the front one is showing when the run begins.
    for (const Ref<ZAV_WaypointElement>& element : wayPointList)
        if (ZAV_WaypointElement* checkpoint = element.get()) checkpoint->ToggleWaypoint(false);
    if (!wayPointList.empty() && wayPointList.front()) wayPointList.front()->ToggleWaypoint(true);
}

void TrialInGameManager::Update()
{
    if (challengeState == ChallengeState::Playing) TotalSeconds += engine().time().deltaTime();
}

void TrialInGameManager::WayPointTriggered()
{
    ++currentWayPoint;
    // After the last checkpoint the index equals the list's size and nothing more is shown. With
    // three checkpoints, the third pass makes it 3.
    if (currentWayPoint >= static_cast<int>(wayPointList.size())) return;
    if (ZAV_WaypointElement* next = wayPointList[static_cast<std::size_t>(currentWayPoint)].get())
        next->ToggleWaypoint(true);
}

void TrialInGameManager::FinishChallenge(bool& success, bool& _rewardWithCurrency)
{
    success = false;
    _rewardWithCurrency = false;
    // Read before the record changes, so the choice of reward rests on the state before this
    // finish.
    const bool carDone = !CarStillToEarn();
    ChallengeInfo* entry = Entry();
    ChallengeInfo_DAO* saved = entry ? entry->challengePersistentData : nullptr;
    // The lower time wins, so -1 for no score needs its own test: -1 > 62.5 is false and a first
    // run would never be stored. With 60 saved, 58 replaces it and 60 does not.
    if (saved && (saved->score() == -1.0f || saved->score() > TotalSeconds)) {
        saved->SetScore(TotalSeconds);
        if (entry->challenge) entry->challenge->leaderboard.UploadScore(TotalSeconds, true);
        IsRecord = true;
    }
    // A first completion pays only when no car was left to earn; otherwise the car is reported
    // instead. Later completions pay, and so does a run without a saved record.
    bool pay = true;
    if (saved && !saved->completed()) {
        saved->SetCompleted(true);
        pay = carDone;
    }
    instanceCompleted = true;
    if (pay) PayRewards(static_cast<int>(PlayerInfo::CurrencyInputSource::trial_challenge));
    else ReportCarUnlocked(CarUnlockedBy_Original::challenges_trial);
    if (ManagerSaveGame* save = ManagerSaveGame::instance()) save->SaveGame(false);
    ManagerAnalytics::FireEndsChallenge(challengeID, static_cast<int>(chronometer.GetElapsedTime()), currentWayPoint,
                                        "success");
    _rewardWithCurrency = pay;
    success = true;
}

void TrialInGameManager::ConfigureSpawnPoint_ResetChallenge()
{
    // Reported before the base class resets, while the time and checkpoint count still describe
    // the abandoned attempt.
    ManagerAnalytics::FireEndsChallenge(challengeID, static_cast<int>(chronometer.GetElapsedTime()), currentWayPoint,
                                        "restart");
    ChallengeInGameManager::ConfigureSpawnPoint_ResetChallenge();
}
