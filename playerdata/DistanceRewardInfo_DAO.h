// The distance reward: metres left until it can be claimed.
#pragma once

#include <cstdint>
#include <string_view>

#include "playerdata/RewardsInfo_DAO.h"

class DistanceRewardInfo_DAO : public RewardsInfo_DAO {
public:
    static constexpr std::string_view kRecordType = "DistanceRewardInfo_DAO";
    static constexpr std::uint16_t kLayoutVersion = 1;

    float distanceLeft() const { return _distanceLeft; }
    // Always marks the record; at 0 or below stores 0 and makes the reward ready to claim.
    void SetDistanceLeft(float value)
    {
        SetDirty(true);
        _distanceLeft = value;
        if (value > 0) return;
        _distanceLeft = 0;
        SetReadyToClaim(true);
    }

    float _distanceLeft = 0;

    template <class V>
    void Fields(V& v)
    {
        RewardsInfo_DAO::Fields(v);
        v("_distanceLeft", _distanceLeft);
    }
};
