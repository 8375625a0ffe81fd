// The store's remove-ads button: hidden for a player who has remove-ads, and once remove-ads, the remove-ads
// offer or the starter pack is bought.
#pragma once

#include "monetization/store/StoreItemButton.h"

class RemoveAdsButton : public StoreItemButton {
public:
    void OnPurchaseDone(StoreItem purchased, bool currentPurchase) override;

protected:
    void OnEnable() override;
};
