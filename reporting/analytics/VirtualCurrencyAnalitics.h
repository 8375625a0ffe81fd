// The currency reporter: earn_virtual_currency, spend_virtual_currency and new_item_acquired come with the profile's currency events.
#pragma once

#include "reporting/analytics/AnalyticsExtension.h"

class VirtualCurrencyAnalitics : public AnalyticsExtension {
public:
    void Initialize() override {}
    void OnEnable() override {}
    void OnDisable() override {}
};
