// The time reward: seconds left until it can be claimed.
#pragma once

#include <cstdint>
#include <string_view>

#include "playerdata/RewardsInfo_DAO.h"

class TimeReward_DAO : public RewardsInfo_DAO {
public:
    static constexpr std::string_view kRecordType = "TimeReward_DAO";
    static constexpr std::uint16_t kLayoutVersion = 1;

    float timeLeft() const { return _timeLeft; }
    // Always marks the record; at 0 or below stores 0 and, unless it is ready already, makes it ready.
    void SetTimeLeft(float value)
    {
        SetDirty(true);
        if (value > 0) {
            _timeLeft = value;
            return;
        }
        _timeLeft = 0;
        if (!readyToClaim()) SetReadyToClaim(true);
    }

    float _timeLeft = 0;

    template <class V>
    void Fields(V& v)
    {
        RewardsInfo_DAO::Fields(v);
        v("_timeLeft", _timeLeft);
    }
};
