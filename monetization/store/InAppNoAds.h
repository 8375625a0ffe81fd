// The remove-ads products.
#pragma once

#include "monetization/store/InApp.h"

// Differs from the base product only in its purchase grant.
class InAppNoAds : public InApp {
public:
    void PurchaseSuccessfullCallback() override;
    using InApp::InApp;
};
