// A price in hard currency: an alternative of its own in a car's unlock rules.
#pragma once

#include "playerdata/CurrencyReq.h"

class HardCurrencyReq : public CurrencyReq {
public:
    HardCurrencyReq(int price, std::string_view carIdText)
        : CurrencyReq(price, carIdText, RequirementType::hardCurrency)
    {
    }
};
