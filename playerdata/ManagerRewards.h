// The retention rewards, built from the configuration in use and bound to their saved records: the distance
// reward, counted down on the player's total distance (at every change of the total, before every save and
// whenever the pause screen asks); the time reward, counted down once per clock tick while the internet time is
// known; and the daily calendar, one reward per calendar day claimed in order, starting again after the last
// day. The clock tick also lets the current day of the calendar become claimable once the date has changed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"

class DailyRewardInfo;
class DailyRewardInfo_DAO;
class DistanceRewardInfo;
class RewardsInfo;
class TimeRewardInfo;

class ManagerRewards : public ZUNO::Singleton<ManagerRewards>, public ManagerableBase {
public:
    // A daily reward was claimed: the currency amount it named and its car (car_000 for a currency day).
    // Raised after an application pause when the claim came while paused.
    static inline Event<int, CarID> OnDailyRewardClaim;
    static void ResetForNewRun() { OnDailyRewardClaim.Clear(); }
    TORVANE_RUN_WIDE_STATE(ManagerRewards);

    bool CanInitialize() override;
    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override { paused = true; }
    void ApplicationResume() override { paused = false; }

    // The metres still to drive, in the player's display unit.
    float GetDistanceFormatted();
    void UpdateDistanceLeft();
    // Any reward ready to claim; false while the rewards are not built.
    bool HasRewardToClaim() const;
    // The clock tick: the time reward counts down and the calendar is checked, only with internet time.
    void CheckDailyRewardStatus(float secondsPassed);

    // ---- the daily calendar ----
    void DailyRewardClaimed(int day, int currency, CarID car);
    void ResetDailyReward(bool enableFirstClaim);
    // On a fresh save day 1 is claimable at once.
    void InitializeDailyRewards();
    void ClaimNextDailyReward();
    bool IsDailyRewardReadyToBeClaimed() const;
    // The day to claim next when it is still waiting, else the one after it; null without days.
    DailyRewardInfo* GetTomorrowDailyReward() const;
    int GetCurrentDay() const;
    // Days left in the cycle, or 5 when none are; 0 without days.
    int GetDaysBeforeBigReward() const;
    // The car of the fifth day is owned or ready to claim.
    bool IsCarRewardAlreadyUnlocked() const;
    // The skin of the third day is not owned while its car is.
    bool IsSkinRewardReady() const;
    void CheckDailyComplete();
    // The first day's record, which counts the days claimed in the cycle; null without days.
    DailyRewardInfo_DAO* FirstDailyRecord() const;

    std::vector<std::shared_ptr<RewardsInfo>> rewards;             // retention rewards, then the days
    std::shared_ptr<DistanceRewardInfo> distanceRewardInfo;        // the first distance reward of the configuration
    std::shared_ptr<TimeRewardInfo> timeRewardInfo;                // the first time reward
    std::vector<std::shared_ptr<DailyRewardInfo>> dailyRewardInfos;
    int nextDailyRewardIndex = 0;
    int dailyRewardsCompletedCounter = 0;
    bool dailyRewardCompleted = false;
    float lastPlayerDistance = 0.0f;                               // the player's total metres at the last count
    bool paused = false;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void InitializeEvents();
    void InitializeRewards();
    void LoadSavedGame();
    void OnRemoteConfigReaded();
    void SumDistanceDriven(float totalMeters);
    static float PlayerTotalMeters();
    DailyRewardInfo* NextEntry() const;

    bool pendingOnDailyRewardClaim = false;
    int pendingOnDailyRewardClaimArg1 = 0;
    CarID pendingOnDailyRewardClaimArg2 = CarID::car_000;
    std::function<void()> onInitialized;
    bool pendingOnInitialized = false;
};
