// One condition of a car-unlock alternative. The two tests take the player's value (a price paid, metres
// driven, blueprints, a challenge result) and say whether it reaches `valueToFinish`; the base kind says no.
#pragma once

#include <string_view>

#include "playerdata/CarID.h"
#include "playerdata/RequirementType.h"

class Requirement {
public:
    virtual ~Requirement() = default;

    virtual bool CheckIfConditionIsFinished(int value) const;
    virtual bool CheckIfConditionIsFinished(float value) const;

    CarID carID = CarID::car_000;
    RequirementType requirementType = RequirementType::none;
    int valueToFinish = 1;

protected:
    Requirement(CarID car, RequirementType type, int value);
    // The car of a configuration row; a name that is no car keeps car_000, as the row itself does.
    static CarID ParseCarID(std::string_view carIdText);
};
