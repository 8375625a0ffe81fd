// A non-currency reward that the reward popup celebrates: whether the player has it already, and how to grant it.
#pragma once

#include "playerdata/CarInfo_DAO.h"

class RewardItemPopUp {
public:
    virtual ~RewardItemPopUp() = default;
    virtual void ConsumeReward(CarInfo_DAO::UnlockReason reason) = 0;
    virtual bool PlayerHasItem() = 0;

    int timeToAutoClose = 0;
};
