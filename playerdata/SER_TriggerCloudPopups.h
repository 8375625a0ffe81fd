// A developer scene component: buttons that open the cloud conflict popup and the purchase-failed popup on
// demand. It exists in developer builds only; a release build never registers the type.
#pragma once

#include "monetization/store/PurchaseFailureReasonCustom.h"
#include "platform/component.h"

class SER_TriggerCloudPopups : public Component {
public:
    // The cloud popup, saying the cloud belongs to another account (`userConflict`) or holds a more advanced game.
    void ShowMeWhatYouGot(bool userConflict);
    void TriggerPurchaseFailed();

    PurchaseFailureReasonCustom purchaseFailedReason = PurchaseFailureReasonCustom::PurchasingUnavailable;
};
