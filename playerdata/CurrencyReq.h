// A price in soft currency: met once the amount offered reaches it.
#pragma once

#include "playerdata/Requirement.h"

class CurrencyReq : public Requirement {
public:
    CurrencyReq(int price, std::string_view carIdText) : CurrencyReq(price, carIdText, RequirementType::currency) {}

    using Requirement::CheckIfConditionIsFinished;
    bool CheckIfConditionIsFinished(int value) const override { return value >= valueToFinish; }

protected:
    CurrencyReq(int price, std::string_view carIdText, RequirementType type)
        : Requirement(ParseCarID(carIdText), type, price)
    {
    }
};
