// A number of blueprints of one kind. No configuration token makes one; the garage screens still show the kind.
#pragma once

#include <string>
#include <utility>

#include "playerdata/Requirement.h"

class BlueprintReq : public Requirement {
public:
    BlueprintReq(int count, std::string blueprintId, std::string_view carIdText)
        : Requirement(ParseCarID(carIdText), RequirementType::blueprints, count), blueprint_id(std::move(blueprintId))
    {
    }

    using Requirement::CheckIfConditionIsFinished;
    bool CheckIfConditionIsFinished(int value) const override { return value >= valueToFinish; }

    std::string blueprint_id;
};
