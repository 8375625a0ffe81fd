// The buy button of the car-pack offer popup: it closes the popup, buys the pack it was given (the limited
// product for the pack of the day) and answers with the bought-pack popup or, short of hard currency, the
// need-more-currency popup.
#pragma once

#include "platform/component.h"
#include "playerdata/CarBundle.h"
#include "reporting/analytics/StoreAnalytics.h"

class UIBundleBuyButton : public Component {
public:
    static constexpr const char* kPurchasedKey = "str_garage_bundle_purchased";

    void UpdateInfo(const CarBundle& bundle, bool limitedOffer);
    void ClickBuyBundle();
    void OnBundlePurchased(bool success, BundleID id);
    void BuySuccessfullCallback();
    void BuyCancelledCallback(int amount);
    StoreAnalytics::IAP_IDs GetIapIdFromCarBundle() const;

    CarBundle bundlesInfo;
    bool isLimitedOffer = false;

protected:
    void OnDestroy() override;
};
