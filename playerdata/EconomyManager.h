// The video-token economy: one token for every rewarded video that pays, whatever showed it, and the timers of
// the store's video chain. A chain is a row of free rewards, each won by a video and followed by its own
// cooldown; the whole chain starts again after a longer period. The store claims the items and pays them; this
// manager keeps the item countdown (once a second) and the period countdown (once a frame), resets the chain
// when a period ends, and keeps the start of both in the player record. A period that ended while the game was
// away carries the seconds part of its overrun into the next one.
#pragma once

#include <functional>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "platform/datetime.h"
#include "platform/event.h"
#include "platform/routine.h"

class EconomyManager : public ZUNO::Singleton<EconomyManager>, public ManagerableBase {
public:
    static constexpr const char* kChainIndexKey = "Key_video_chain_index";
    static constexpr int kChainIndexDefault = 1;

    static inline Event<TimeSpan> ChainVideoRewardCountdown;
    static inline Event<TimeSpan> FullChainCountdown;
    static inline Event<> VideoChainReset;
    // Shared with the store: a chain video is being watched, and the chain was reset while it was.
    static inline bool watchingVideoReward = false;
    static inline bool reseting = false;

    EconomyManager() { coppaDependency = true; }

    bool CanInitialize() override;
    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override {}
    void ApplicationResume() override {}

    void OnVideoRewardEarned();
    // A chain item was claimed: its cooldown starts now.
    void RestartVideoRewardedCooldown();
    void ResetVideoRewardChain();
    void RestartChainCooldown(int restSeconds);
    // The internet time when known, else the device's clock.
    static DateTime GetTime();

    bool IsItemCountdownRunning() const { return itemCountdown.IsRunning(); }
    bool IsChainCountdownRunning() const { return chainCountdown.IsRunning(); }
    int rest = 0;   // seconds carried into the next period

protected:
    void OnDestroy() override;

private:
    void StartChainTimers();
    void StartItemCountdown(int cooldownSeconds);
    void StartChainCountdown(int cooldownSeconds);
    Routine ItemCountdown(int cooldownSeconds);
    Routine ChainCountdown(int cooldownSeconds);
    static int ChainStep();

    RoutineHandle itemCountdown;
    RoutineHandle chainCountdown;
};
