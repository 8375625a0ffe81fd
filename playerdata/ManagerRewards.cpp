/*
 * Turns the configured rewards into live objects, binds them to their saved records and moves them
 * on from three sources: the player's distance, the clock tick and claims. Start-up subscribes the
 * handlers, builds the lists and loads the records, in that order, and a newly read configuration
 * repeats the same steps. The distance and time rewards count down a number in their record, while
 * the daily calendar is steered by nextDailyRewardIndex, which both the tick and a claim set.
 * Callbacks that fall into an application pause are held as flags and delivered by Update.
 */
#include "playerdata/ManagerRewards.h"

#include "frame/Conversor.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManager.h"
#include "frame/remote_config/RemoteData.h"
#include "playerdata/DailyRewardInfo.h"
#include "playerdata/DailyRewardInfo_DAO.h"
#include "playerdata/DistanceRewardInfo.h"
#include "playerdata/DistanceRewardInfo_DAO.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/TimeRewardInfo.h"
#include "playerdata/TimeReward_DAO.h"

namespace {
PlayerInfo_DAO* PlayerRecord()
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    return playerData ? playerData->profilePlayerInfo->playerPersistentData : nullptr;
}

bool ReadyOrNone(const RewardsInfo_DAO* record) { return record && record->readyToClaim(); }
}  // namespace

bool ManagerRewards::CanInitialize()
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    return playerData && playerData->initialized();
}

void ManagerRewards::Initialize(std::function<void()> onInitialize)
{
    InitializeEvents();
    InitializeRewards();
    LoadSavedGame();
    // The count starts from the present total, so metres driven before this point are not taken
    // off the distance reward again.
    lastPlayerDistance = PlayerTotalMeters();
    SetPluginState(PluginState::READY);
    SetInitialized(true);
    if (!onInitialize) return;
    if (!paused) {
        onInitialize();
        return;
    }
    onInitialized = std::move(onInitialize);
    pendingOnInitialized = true;
}

// Each handler is subscribed once, however often the configuration is applied again.
void ManagerRewards::InitializeEvents()
{
    if (PlayerInfo_DAO* record = PlayerRecord()) {
        record->TotalDistanceChanged.Remove(this, &ManagerRewards::SumDistanceDriven);
        record->TotalDistanceChanged.Add(this, &ManagerRewards::SumDistanceDriven);
    }
    TimeManager::OnElapsedTime.Remove(this, &ManagerRewards::CheckDailyRewardStatus);
    TimeManager::OnElapsedTime.Add(this, &ManagerRewards::CheckDailyRewardStatus);
    ManagerSaveGame::PreSaveStage.Remove(this, &ManagerRewards::UpdateDistanceLeft);
    ManagerSaveGame::PreSaveStage.Add(this, &ManagerRewards::UpdateDistanceLeft);
    RemoteConfig::RemoteConfigReaded.Remove(this, &ManagerRewards::OnRemoteConfigReaded);
    RemoteConfig::RemoteConfigReaded.Add(this, &ManagerRewards::OnRemoteConfigReaded);
}

void ManagerRewards::InitializeRewards()
{
    // Everything is emptied first, so without a configuration the manager ends up with no rewards
    // and its readers answer false, zero or null.
    rewards.clear();
    distanceRewardInfo.reset();
    timeRewardInfo.reset();
    dailyRewardInfos.clear();
    const RemoteConfig* config = RemoteConfig::instance();
    if (!config || !config->inGameData) return;
    rewards = config->inGameData->abtest_retention_rewards.GetRewardInfo();
    const auto& days = config->inGameData->abtest_daily_reward.GetRewardInfo();
    // The days go behind the retention rewards in the same list, so one loop sorts both by type
    // and LoadSavedGame binds both.
    rewards.insert(rewards.end(), days.begin(), days.end());
    for (const std::shared_ptr<RewardsInfo>& reward : rewards) {
        if (!reward) continue;
        switch (reward->rewardType) {
        case RewardType::distance:
            // The first match wins: a second distance reward stays in the list and is loaded, but
            // is not counted down. The cast gives null when the object's class does not fit its
            // type, and the slot then stays open for a later entry.
            if (!distanceRewardInfo) distanceRewardInfo = std::dynamic_pointer_cast<DistanceRewardInfo>(reward);
            break;
        case RewardType::time:
            if (!timeRewardInfo) timeRewardInfo = std::dynamic_pointer_cast<TimeRewardInfo>(reward);
            break;
        case RewardType::daily:
            if (auto entry = std::dynamic_pointer_cast<DailyRewardInfo>(reward)) dailyRewardInfos.push_back(std::move(entry));
            break;
        }
    }
}

void ManagerRewards::LoadSavedGame()
{
    for (const std::shared_ptr<RewardsInfo>& reward : rewards)
        if (reward) reward->GetSavedGame();
    // This reads the first day's record, so it has to follow the loop that loads the records.
    InitializeDailyRewards();
}

void ManagerRewards::OnRemoteConfigReaded()
{
    InitializeEvents();
    InitializeRewards();
    LoadSavedGame();
}

void ManagerRewards::OnDestroy()
{
    if (PlayerInfo_DAO* record = PlayerRecord()) record->TotalDistanceChanged.Remove(this, &ManagerRewards::SumDistanceDriven);
    TimeManager::OnElapsedTime.Remove(this, &ManagerRewards::CheckDailyRewardStatus);
    ManagerSaveGame::PreSaveStage.Remove(this, &ManagerRewards::UpdateDistanceLeft);
    RemoteConfig::RemoteConfigReaded.Remove(this, &ManagerRewards::OnRemoteConfigReaded);
}

void ManagerRewards::Update()
{
    if (paused) return;
    if (pendingOnDailyRewardClaim) {
        // The flag drops before the event is raised, so one set again by a listener survives until
        // a later frame.
        pendingOnDailyRewardClaim = false;
        OnDailyRewardClaim.Raise(pendingOnDailyRewardClaimArg1, pendingOnDailyRewardClaimArg2);
    }
    if (pendingOnInitialized) {
        pendingOnInitialized = false;
        if (auto callback = std::move(onInitialized)) callback();
    }
}

void ManagerRewards::SumDistanceDriven(float)
{
    UpdateDistanceLeft();
}

void ManagerRewards::UpdateDistanceLeft()
{
    const float total = PlayerTotalMeters();
    // Only the metres since the last count are taken off, so several triggers do not charge them
    // twice. With 1000 m at the last count, a total of 1250 m and 600 m left, 350 m remain; a
    // second call right after takes off 0.
    const float driven = total - lastPlayerDistance;
    // The baseline moves even without a distance reward, so metres driven meanwhile are not
    // charged to one that is built later.
    lastPlayerDistance = total;
    DistanceRewardInfo_DAO* record = distanceRewardInfo ? distanceRewardInfo->persistentData() : nullptr;
    if (record) record->SetDistanceLeft(record->distanceLeft() - driven);
}

float ManagerRewards::GetDistanceFormatted()
{
    UpdateDistanceLeft();
    const DistanceRewardInfo_DAO* record = distanceRewardInfo ? distanceRewardInfo->persistentData() : nullptr;
    return record ? DAREdovu::Utils::Conversor::FromMettersTotUnit(record->distanceLeft(), false, false) : 0.0f;
}

float ManagerRewards::PlayerTotalMeters()
{
    const PlayerInfo_DAO* record = PlayerRecord();
    return record ? record->totalMetersDriven() : 0.0f;
}

bool ManagerRewards::HasRewardToClaim() const
{
    if (distanceRewardInfo && ReadyOrNone(distanceRewardInfo->persistentData())) return true;
    if (timeRewardInfo && ReadyOrNone(timeRewardInfo->persistentData())) return true;
    for (const auto& entry : dailyRewardInfos)
        if (ReadyOrNone(entry->persistentData())) return true;
    return false;
}

void ManagerRewards::CheckDailyRewardStatus(float secondsPassed)
{
    // While the internet time is unknown this tick's seconds are not taken off, and the calendar
    // keeps its last state.
    if (!DailyRewardInfo::HasInternetTime()) return;
    if (TimeReward_DAO* record = timeRewardInfo ? timeRewardInfo->persistentData() : nullptr)
        record->SetTimeLeft(record->timeLeft() - secondsPassed);
    int claimed = 0;
    for (std::size_t i = 0; i < dailyRewardInfos.size(); ++i) {
        const DailyRewardStatus status = dailyRewardInfos[i]->CheckDailyReward();
        // If several entries report ready, the last one sets the index; if none does, the index
        // stays as it was. The completed count is rebuilt on every tick that gets this far,
        // replacing what claims added in between.
        if (status == DailyRewardStatus::ReadyToClaim) nextDailyRewardIndex = static_cast<int>(i);
        if (status == DailyRewardStatus::AlreadyClaimed) ++claimed;
    }
    dailyRewardsCompletedCounter = claimed;
}

// ---- the daily calendar ----

DailyRewardInfo_DAO* ManagerRewards::FirstDailyRecord() const
{
    return dailyRewardInfos.empty() ? nullptr : dailyRewardInfos.front()->persistentData();
}

void ManagerRewards::InitializeDailyRewards()
{
    const DailyRewardInfo_DAO* first = FirstDailyRecord();
    if (first && first->startDaily()) dailyRewardInfos.front()->SetAsUnlockable(true);
}

void ManagerRewards::DailyRewardClaimed(int day, int currency, CarID car)
{
    const int count = static_cast<int>(dailyRewardInfos.size());
    if (count == 0) return;
    // With seven entries, day 3 gives index 3, the fourth entry, and day 7 wraps to 0. Adding
    // count before the second remainder keeps a negative day in range: -1 gives 6.
    nextDailyRewardIndex = ((day % count) + count) % count;
    if (DailyRewardInfo_DAO* next = dailyRewardInfos[static_cast<std::size_t>(nextDailyRewardIndex)]->persistentData()) {
        // The following entry becomes the current one but starts blocked, stamped with the time of
        // this claim; the clock tick checks it from then on.
        next->SetLastClaimed(DailyRewardInfo::Now());
        next->SetCurrentDailyReward(true);
        next->SetDailyRewardStatus(DailyRewardStatus::Blocked);
    }
    if (++dailyRewardsCompletedCounter >= count) dailyRewardCompleted = true;
    if (paused) {
        pendingOnDailyRewardClaim = true;
        pendingOnDailyRewardClaimArg1 = currency;
        pendingOnDailyRewardClaimArg2 = car;
    } else {
        OnDailyRewardClaim.Raise(currency, car);
    }
    // Index 0 means that the last day was claimed and the cycle begins again. The reset follows
    // the event and passes false, so the first day is not made unlockable on the spot.
    if (nextDailyRewardIndex == 0) ResetDailyReward(false);
}

void ManagerRewards::ResetDailyReward(bool enableFirstClaim)
{
    for (const auto& entry : dailyRewardInfos) entry->ResetDailyReward();
    nextDailyRewardIndex = 0;
    if (!dailyRewardInfos.empty()) dailyRewardInfos.front()->SetAsUnlockable(enableFirstClaim);
    dailyRewardCompleted = false;
    if (DailyRewardInfo_DAO* first = FirstDailyRecord()) first->SetCurrentDailyDay(0);
}

DailyRewardInfo* ManagerRewards::NextEntry() const
{
    // A newly read configuration can shorten the calendar without touching the index, so the index
    // is checked against the present size.
    if (nextDailyRewardIndex < 0 || nextDailyRewardIndex >= static_cast<int>(dailyRewardInfos.size())) return nullptr;
    return dailyRewardInfos[static_cast<std::size_t>(nextDailyRewardIndex)].get();
}

void ManagerRewards::ClaimNextDailyReward()
{
    DailyRewardInfo* entry = NextEntry();
    if (entry && entry->CanBeClaimed()) entry->Claim(false);
}

bool ManagerRewards::IsDailyRewardReadyToBeClaimed() const
{
    const DailyRewardInfo* entry = NextEntry();
    return entry && entry->CanBeClaimed();
}

DailyRewardInfo* ManagerRewards::GetTomorrowDailyReward() const
{
    DailyRewardInfo* entry = NextEntry();
    if (!entry) return nullptr;
    const DailyRewardInfo_DAO* record = entry->persistentData();
    // An entry without a record, or in a state other than ready, is itself the upcoming one. With
    // seven entries and index 6 ready, the answer wraps round to entry 0.
    if (!record || record->dailyRewardStatus() != DailyRewardStatus::ReadyToClaim) return entry;
    const std::size_t after = (static_cast<std::size_t>(nextDailyRewardIndex) + 1) % dailyRewardInfos.size();
    return dailyRewardInfos[after].get();
}

int ManagerRewards::GetCurrentDay() const
{
    const DailyRewardInfo_DAO* first = FirstDailyRecord();
    return first ? first->currentDailyDay() : 0;
}

int ManagerRewards::GetDaysBeforeBigReward() const
{
    if (dailyRewardInfos.empty()) return 0;
    const int left = static_cast<int>(dailyRewardInfos.size()) - GetCurrentDay();
    // Five days with two claimed give 3; with all five claimed nothing is left, and the fixed 5 is
    // returned instead of 0.
    return left > 0 ? left : 5;
}

// A calendar shorter than the days these read has no such reward.
bool ManagerRewards::IsCarRewardAlreadyUnlocked() const
{
    // Entries are counted from 0, so the size is tested before index 4 is read, and an entry
    // without option1 answers false.
    if (dailyRewardInfos.size() < 5 || !dailyRewardInfos[4]->option1) return false;
    return DailyRewardInfo::IsCarHad(dailyRewardInfos[4]->option1->carID);
}

bool ManagerRewards::IsSkinRewardReady() const
{
    if (dailyRewardInfos.size() < 3 || !dailyRewardInfos[2]->option1) return false;
    return DailyRewardInfo::IsSkinGivable(dailyRewardInfos[2]->option1->skinID);
}

void ManagerRewards::CheckDailyComplete()
{
    if (nextDailyRewardIndex == 0) ResetDailyReward(false);
}
