// The menu scene's answer to store purchases: the reward popup for a hard-currency pack, the two reward popups
// of the starter pack (soft currency, then hard currency 0.4 s after the first closes, with the pack's car put
// on the spot when bought from the garage), and the failure popup with its reason. Only while active.
#pragma once

#include "monetization/store/PurchaseFailureReasonCustom.h"
#include "monetization/store/StoreItem.h"
#include "platform/component.h"

class UIIAPFeedback : public Component {
public:
    static constexpr const char* kGarageScreen = "UIGarage";

    void OnShowPopupSuccessfull(StoreItem storeItem, bool currentPurchase);
    void OnShowPopupFailedPurchase(PurchaseFailureReasonCustom failureReason);

    StoreItem starterItem = StoreItem::minipack;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowStarterPackFeedback();
    void OnBonificationPopUpClosed();
};
