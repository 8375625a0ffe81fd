// A distance to drive, in metres: met once the player's total distance reaches it.
#pragma once

#include "playerdata/Requirement.h"

class MetersReq : public Requirement {
public:
    MetersReq(int meters, std::string_view carIdText)
        : Requirement(ParseCarID(carIdText), RequirementType::distance, meters)
    {
    }

    using Requirement::CheckIfConditionIsFinished;
    bool CheckIfConditionIsFinished(float value) const override { return value >= static_cast<float>(valueToFinish); }
};
