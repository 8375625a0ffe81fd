// The VIP subscription: daily soft and hard currency and the cars it lends.
#pragma once

#include <vector>

#include "monetization/store/InApp.h"
#include "playerdata/CarID.h"

class IAPSubscription : public InApp {
public:
    using InApp::InApp;

    int dailySoftCurrency = 0;
    int dailyHardCurrency = 0;
    std::vector<CarID> cars;
};
