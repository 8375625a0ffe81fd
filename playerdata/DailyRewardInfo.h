// One day of the daily calendar, with a first option and a second one used when the first is already owned.
// The day is bound to its own saved record (keyed by its reward id), which holds whether it is the calendar's
// current day, its status, when it was last claimed and whether it may be claimed without a change of date.
//
// "Now" of the calendar is the internet time in the device's time zone, moved by the developer's time offset
// while the `Daily` debug feature is on. Without internet time no day changes status.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frame/remote_config/ABTest_daily_reward.h"
#include "platform/datetime.h"
#include "playerdata/DailyRewardInfo_DAO.h"
#include "playerdata/DaylyReward_Option.h"
#include "playerdata/RewardsInfo.h"

class DailyRewardsInfo_Persistent;
class Logger;

class DailyRewardInfo : public RewardsInfo {
public:
    struct OptionParse {
        std::optional<DaylyReward_Option> option;   // absent for an unknown or None type
        std::string error;                          // a value that does not fit its type: the row is broken
    };

    // The options come from ParseOption, which may refuse the row.
    DailyRewardInfo(RewardType type, const ABTest_daily_reward::Daily_reward_Item& row,
                    std::optional<DaylyReward_Option> first, std::optional<DaylyReward_Option> second);
    // A reward replaced by a newly applied configuration may still wait for the save system to be ready.
    ~DailyRewardInfo() override;

    // The type is a name or a number; an unknown type is logged and gives no option.
    static OptionParse ParseOption(std::string_view typeText, std::string_view valueText, Logger& log);

    // The internet time in the device's zone (the minimum date while none is known), plus the debug offset.
    static DateTime Now();
    // The game clock's current date.
    static DateTime GetTimeFromInternet();
    static bool HasInternetTime();
    // The car is owned or waits in the garage to be claimed.
    static bool IsCarHad(CarID car);
    // The skin's car is owned and the skin is not: a skin day can give it.
    static bool IsSkinGivable(const std::string& skinID);

    // Binds the saved record, registering a fresh one when the save holds none. An unreadable record (or an
    // old-version store asking for migration) is rebuilt from the old version's keys, once per run.
    void GetSavedGame() override;
    DailyRewardInfo_DAO* persistentData() const;

    // A car already had, or a skin already owned or whose car is not owned, offers the second option.
    void InitializeCurrentRewardPrice();
    // The current day becomes claimable once the day of the year of now differs from that of its last claim.
    DailyRewardStatus CheckDailyReward();
    bool CanBeClaimed() const;
    // Grants the offered option (currency doubled on request), marks the day claimed and moves the calendar on.
    // A day that is not current or not claimable does nothing.
    void Claim(bool doubleReward) override;
    void ClamSkin(const std::string& skinID);
    void ShowSkin(const std::string& skinID);
    void ResetDailyReward();
    void SetAsUnlockable(bool skipTimeCondition);
    DailyRewardStatus CheckDailyReward_PlayerPref(const DateTime& lastClaim) const;
    void LoadLegacy4SavedData();
    void SetDirty_LoadFromLegacy4();

    int day = 0;
    std::optional<DaylyReward_Option> option1;
    std::optional<DaylyReward_Option> option2;
    std::optional<DaylyReward_Option> currentRewardPrice;
    bool checkCondition = true;
    bool doubleReward = false;

private:
    void GrantCar(CarID car);
    void GrantCurrency(const DaylyReward_Option& option);
    void ResetRecord(DailyRewardInfo_DAO& record) const;

    std::shared_ptr<DailyRewardsInfo_Persistent> wrapper;
};
