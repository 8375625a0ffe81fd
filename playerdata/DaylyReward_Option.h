// One option of a daily-calendar day: an amount of a currency or tickets, a car, or a skin.
#pragma once

#include <string>

#include "playerdata/CarID.h"
#include "playerdata/DailyReward_OptionType.h"

struct DaylyReward_Option {
    DailyReward_OptionType type = DailyReward_OptionType::None;
    int currency = 0;
    CarID carID = CarID::car_000;
    std::string skinID;
};
