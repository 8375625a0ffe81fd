// A price in video tokens: an alternative of its own in a car's unlock rules.
#pragma once

#include "playerdata/CurrencyReq.h"

class VideoTokenReq : public CurrencyReq {
public:
    VideoTokenReq(int price, std::string_view carIdText)
        : CurrencyReq(price, carIdText, RequirementType::video_tokens)
    {
    }
};
