// The base of the three reward records: which reward, of which kind, and whether it can be claimed.
#pragma once

#include <cstdint>

#include "platform/event.h"
#include "playerdata/DAO.h"

enum class RewardType : std::int32_t { time = 0, daily = 1, distance = 2 };

class RewardsInfo_DAO : public DAO {
public:
    static inline Event<RewardType> RewardReadyToClaim;

    bool readyToClaim() const { return _readyToClaim; }
    // A change marks the record and raises RewardReadyToClaim; the same value does nothing.
    void SetReadyToClaim(bool value)
    {
        if (_readyToClaim == value) return;
        SetDirty(true);
        _readyToClaim = value;
        RewardReadyToClaim.Raise(rewardType);
    }

    int rewardID = 0;
    RewardType rewardType = RewardType::time;
    bool _readyToClaim = false;

    template <class V>
    void Fields(V& v)
    {
        DAO::Fields(v);
        v("rewardID", rewardID);
        v("rewardType", rewardType);
        v("_readyToClaim", _readyToClaim);
    }

protected:
    RewardsInfo_DAO() = default;
};
