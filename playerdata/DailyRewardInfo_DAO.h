// One daily or retention reward entry of the calendar.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/DateTimeField.h"
#include "platform/datetime.h"
#include "playerdata/RewardsInfo_DAO.h"

// The status is one of the fields listed in Fields, so keep the existing numbers; 2 is not
// assigned.
enum class DailyRewardStatus : std::int32_t { Blocked = 0, MustReset = 1, ReadyToClaim = 3, AlreadyClaimed = 4 };

class DailyRewardInfo_DAO : public RewardsInfo_DAO {
public:
    // This text starts the save file's name: with reward id 7 the key is "DailyRewardInfo_DAO_7",
    // so a changed text would no longer find files already saved.
    static constexpr std::string_view kRecordType = "DailyRewardInfo_DAO";
    static constexpr std::uint16_t kLayoutVersion = 1;

    // One static event serves all entries and carries no argument, so a listener has to look up
    // which record changed.
    static inline Event<> OnDailyRewardStatusChange;

    // Every setter but startDaily, day, claimedDate and currentDailyDay also clears the first-time flag.
    bool startDaily() const { return _dailyFirstTime; }
    void SetStartDaily(bool value) { SetAlways(_dailyFirstTime, value); }
    int day() const { return _day; }
    // A negative day is stored as 0, so SetDay(-3) leaves 0.
    void SetDay(int value) { SetAlways(_day, value < 0 ? 0 : value); }
    bool currentDailyReward() const { return _currentDailyReward; }
    void SetCurrentDailyReward(bool value);
    DailyRewardStatus dailyRewardStatus() const { return _dailyRewardStatus; }
    void SetDailyRewardStatus(DailyRewardStatus value);
    const DateTime& lastClaimed() const { return _lastClaimed; }
    void SetLastClaimed(const DateTime& value);
    const DateTime& claimedDate() const { return _claimedDate; }
    void SetClaimedDate(const DateTime& value) { SetAlways(_claimedDate, value); }
    bool skipTimeCondition() const { return _skipTimeCondition; }
    void SetSkipTimeCondition(bool value);
    int currentDailyDay() const { return _currentDailyDay; }
    void SetCurrentDailyDay(int value) { SetAlways(_currentDailyDay, value); }

    // Starts true to mark a record whose state has not been set yet; setting the status it already
    // has keeps it true.
    bool _dailyFirstTime = true;
    int _day = 0;
    bool _currentDailyReward = false;
    DailyRewardStatus _dailyRewardStatus = DailyRewardStatus::Blocked;
    // The default is the moment of construction, not an empty date, so a fresh record looks as if
    // it had just been claimed until a date is set.
    DateTime _lastClaimed = DateTime::Now();
    DateTime _claimedDate = DateTime::MinValue();
    bool _skipTimeCondition = false;
    int _currentDailyDay = 0;

    template <class V>
    void Fields(V& v)
    {
        // The base fields, which include the reward id, come before the ones below; a new member
        // must also be listed here to be visited.
        RewardsInfo_DAO::Fields(v);
        v("_dailyFirstTime", _dailyFirstTime);
        v("_day", _day);
        v("_currentDailyReward", _currentDailyReward);
        v("_dailyRewardStatus", _dailyRewardStatus);
        v("_lastClaimed", _lastClaimed);
        v("_claimedDate", _claimedDate);
        v("_skipTimeCondition", _skipTimeCondition);
        v("_currentDailyDay", _currentDailyDay);
    }
};
