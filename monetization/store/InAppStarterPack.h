// The starter pack: the amounts of its currency items and its car, read from the starter-pack row.
#pragma once

#include <string>

#include "monetization/store/InApp.h"
#include "playerdata/CarID.h"

class InAppStarterPack : public InApp {
public:
    void PurchaseSuccessfullCallback() override;
    using InApp::InApp;

    int softCurrency = 0;
    int hardCurrency = 0;
    CarID carID = CarID::none;   // none when no item is a car
    int timer = 0;
};
