// A downloadable skin of a car as a reward: had when the car has bought it; granting adds it to the car's bought
// skins and asks for a save.
#pragma once

#include <string>

#include "actionphase/hud/RewardItemPopUp.h"
#include "playerdata/CarID.h"

class MegaSkinRewardItemPopUp : public RewardItemPopUp {
public:
    MegaSkinRewardItemPopUp(std::string skin, CarID car) : skinID(std::move(skin)), carID(car) {}

    void ConsumeReward(CarInfo_DAO::UnlockReason reason) override;
    bool PlayerHasItem() override;

    std::string skinID;
    CarID carID;
};
