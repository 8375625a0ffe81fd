/*
 * Adds a token to the player record for a rewarded video and runs the video chain's two countdowns
 * as routines. Their start times are kept in the player record, so a countdown resumes by adding
 * the cooldown to the saved start. The timers begin in StartChainTimers, at once when the internet
 * time is known, otherwise on its event. When the period ends, its routine calls
 * ResetVideoRewardChain, which stops both countdowns, puts the chain back to step 0 and starts the
 * next period.
 */
#include "playerdata/EconomyManager.h"

#include <utility>

#include "frame/GameHost.h"
#include "frame/InternetTimeUtility.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManager.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/prefs.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
// Null until the remote configuration holds its in-game data; callers then leave the timers alone.
// The pointer leads into that configuration, so it is fetched anew for each use and not kept.
const ABTest_store::VideoChain* EconomyManagerChain()
{
    const RemoteConfig* config = RemoteConfig::instance();
    return config && config->inGameData ? &config->inGameData->abtest_store.video_chain_01 : nullptr;
}

// Gives the utility only once it has a time from the internet, so a non-null result means its time
// can be read.
const InternetTimeUtility* EconomyManagerInternetTime()
{
    const TimeManager* clock = TimeManager::instance();
    const InternetTimeUtility* internet = clock ? clock->internetTimeUtiliy.get() : nullptr;
    return internet && internet->HasTimeFromInternet() ? internet : nullptr;
}
}  // namespace

bool EconomyManager::CanInitialize()
{
    const ManagerSaveGame* save = ManagerSaveGame::instance();
    return save && save->initialized();
}

void EconomyManager::Initialize(std::function<void()> onInitialize)
{
    if (initialized()) return;
    // Waiting for the internet time keeps the first remaining times from being worked out with the
    // device's clock.
    if (EconomyManagerInternetTime()) {
        StartChainTimers();
    } else {
        InternetTimeUtility::InternetTimeIsReady.Remove(this, &EconomyManager::StartChainTimers);
        InternetTimeUtility::InternetTimeIsReady.Add(this, &EconomyManager::StartChainTimers);
    }
    if (Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance()) {
        // Removing first keeps one listener, so a video is not counted twice.
        ads->RemoveListener_OnRewarded(this, &EconomyManager::OnVideoRewardEarned);
        ads->SetListener_OnRewarded(this, &EconomyManager::OnVideoRewardEarned);
    }
    // The manager counts as ready even while the timers still wait for the internet time.
    FinishInitialize(PluginState::READY, std::move(onInitialize));
}

void EconomyManager::OnDestroy()
{
    InternetTimeUtility::InternetTimeIsReady.Remove(this, &EconomyManager::StartChainTimers);
    if (Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance())
        ads->RemoveListener_OnRewarded(this, &EconomyManager::OnVideoRewardEarned);
}

DateTime EconomyManager::GetTime()
{
    const InternetTimeUtility* internet = EconomyManagerInternetTime();
    return internet ? internet->GetTimeFromInternetPlusLocalTimenZone() : DateTime::Now();
}

int EconomyManager::ChainStep()
{
    const Prefs* prefs = GameHost::prefs();
    // While no index is stored the step reads as 1; a reset stores 0.
    return prefs ? prefs->GetInt(kChainIndexKey, kChainIndexDefault) : kChainIndexDefault;
}

void EconomyManager::StartChainTimers()
{
    // The event is needed once; a later one must not start the timers again.
    InternetTimeUtility::InternetTimeIsReady.Remove(this, &EconomyManager::StartChainTimers);
    const ABTest_store::VideoChain* chain = EconomyManagerChain();
    if (!chain) return;
    const int step = ChainStep();
    // A step past the last item has no cooldown: with 5 items only steps 0 to 4 start one.
    if (step >= 0 && step < static_cast<int>(chain->items.size()) && !IsItemCountdownRunning())
        StartItemCountdown(chain->items[static_cast<std::size_t>(step)].cooldown);
    // This comes last because a period already over resets the chain from inside this call, which
    // also stops the item countdown just started.
    if (!IsChainCountdownRunning()) StartChainCountdown(chain->reset_cooldown);
}

// A countdown may end inside its start (a time already over), and a period's end starts the next period from
// inside: only a routine still running is kept as the running countdown.
void EconomyManager::StartItemCountdown(int cooldownSeconds)
{
    RoutineHandle started = StartRoutine(ItemCountdown(cooldownSeconds));
    if (started.IsRunning()) itemCountdown = std::move(started);
}

void EconomyManager::StartChainCountdown(int cooldownSeconds)
{
    RoutineHandle started = StartRoutine(ChainCountdown(cooldownSeconds));
    // When the period is already over, the nested call has stored the next period's handle by now,
    // and storing the ended one would lose it.
    if (started.IsRunning()) chainCountdown = std::move(started);
}

// The remaining time is tested as it was before the wait, so the last event carries a time below zero.
Routine EconomyManager::ItemCountdown(int cooldownSeconds)
{
    const PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    if (!record) co_return;
    // A cooldown of 300 seconds that began 120 seconds ago has 180 left. If the end has passed,
    // the loop is skipped and a single event with a negative time goes out.
    const DateTime end = record->videoChainItemCooldown() + TimeSpan::FromSeconds(cooldownSeconds);
    TimeSpan remaining = end - GetTime();
    while (remaining >= TimeSpan::Zero()) {
        remaining = end - GetTime();
        ChainVideoRewardCountdown.Raise(remaining);
        co_await WaitForSecondsRealtime{1.0f};
    }
    ChainVideoRewardCountdown.Raise(remaining);
    itemCountdown = {};
}

// A period that ended while the game was away keeps only the seconds part of its overrun (-59 … 0), folded by
// the period's length.
Routine EconomyManager::ChainCountdown(int cooldownSeconds)
{
    const PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    if (!record) co_return;
    const TimeSpan period = TimeSpan::FromSeconds(cooldownSeconds);
    const DateTime end = record->fullChainCooldown() + period;
    TimeSpan remaining = end - GetTime();
    // A saved start of MinValue means that no period was recorded, so there is no overrun to
    // carry.
    const bool saved = end != DateTime::MinValue() + period;
    rest = 0;
    // An overrun of 125 seconds is -2:05, whose seconds part is -5, so a period of 3600 is
    // followed by one of 3595. With a period of 45, an overrun of 50 seconds folds to -5 as well.
    // A length of 0 is kept out of the remainder, which would divide by zero.
    if (saved && remaining < TimeSpan::Zero())
        rest = cooldownSeconds == 0 ? remaining.Seconds() : remaining.Seconds() % cooldownSeconds;
    while (remaining > TimeSpan::Zero()) {
        remaining = end - GetTime();
        FullChainCountdown.Raise(remaining);
        co_await NextFrame{};
    }
    ResetVideoRewardChain();
}

void EconomyManager::ResetVideoRewardChain()
{
    // The handles are emptied along with the routines, because RestartChainCooldown returns early
    // while a period countdown counts as running.
    StopAllRoutines();
    itemCountdown = {};
    chainCountdown = {};
    if (Prefs* prefs = GameHost::prefs()) prefs->SetInt(kChainIndexKey, 0);
    RestartChainCooldown(rest);
    // Raised after the index is stored and the next period set up, so listeners see the new state
    // of the chain.
    VideoChainReset.Raise();
    if (watchingVideoReward) reseting = true;
}

void EconomyManager::RestartChainCooldown(int restSeconds)
{
    const ABTest_store::VideoChain* chain = EconomyManagerChain();
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    if (IsChainCountdownRunning() || !chain || !record) return;
    // The start has to be stored before the countdown begins, since ChainCountdown works out its
    // end from the record.
    record->SetFullChainCooldown(GetTime());
    StartChainCountdown(restSeconds + chain->reset_cooldown);
}

void EconomyManager::RestartVideoRewardedCooldown()
{
    const ABTest_store::VideoChain* chain = EconomyManagerChain();
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    const int step = ChainStep();
    // A cooldown still running is kept, so a second call does not push its end back.
    if (!chain || !record || step < 0 || step >= static_cast<int>(chain->items.size()) || IsItemCountdownRunning())
        return;
    record->SetVideoChainItemCooldown(GetTime());
    StartItemCountdown(chain->items[static_cast<std::size_t>(step)].cooldown);
}

// The currency is named "videoTokens" here, as the analytics of earned tokens have always carried it.
void EconomyManager::OnVideoRewardEarned()
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    if (!record) return;
    // The total is raised before the event, so listeners read the new count.
    record->SetTotalVideoCoins(record->totalVideoCoins() + 1);
    PlayerInfo::CurrencyEarned.Raise(1, PlayerInfo::CurrencyInputSource::video_reward, "videoTokens");
}
