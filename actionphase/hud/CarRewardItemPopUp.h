// A car as a reward: owned or ready to claim counts as had; granting unlocks it, asks for a save and rebuilds the
// distance milestones (an owned car has none).
#pragma once

#include "actionphase/hud/RewardItemPopUp.h"
#include "playerdata/CarID.h"

class CarRewardItemPopUp : public RewardItemPopUp {
public:
    explicit CarRewardItemPopUp(CarID car) : carID(car) {}

    void ConsumeReward(CarInfo_DAO::UnlockReason reason) override;
    bool PlayerHasItem() override;

    CarID carID;
};
