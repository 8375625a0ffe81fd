// The popup that tells why a store purchase failed, in the player's language.
#pragma once

#include "monetization/store/PurchaseFailureReasonCustom.h"
#include "ui/navigation/NavPopUp.h"

class Text;

class UIPurchaseFailed : public NavPopUp {
public:
    static constexpr const char* purchaseUnavailableKey = "str_iap_shop_purchase_unavailable";
    static constexpr const char* existingPurchasePendingKey = "str_iap_shop_existing_purchase_pending";
    static constexpr const char* productUnavailableKey = "str_iap_shop_product_unavailable";
    static constexpr const char* signatureInvalidKey = "str_iap_shop_signature_invalid";
    static constexpr const char* userCancelledKey = "str_iap_shop_user_cancelled";
    static constexpr const char* paymentDeclinedKey = "str_iap_shop_payment_declined";
    static constexpr const char* duplicateTransactionKey = "str_iap_shop_duplicate_transaction";
    static constexpr const char* defaultPurchaseFailedKey = "str_iap_shop_default_purchase_fail";
    static constexpr const char* connectionFailedKey = "str_iap_shop_connection_failed";

    // The text key of a reason; a value outside the known reasons gives the default failure text.
    static const char* ReasonKey(PurchaseFailureReasonCustom failureReason);
    void Setup(PurchaseFailureReasonCustom failureReason);

    Ref<Text> lbTitle;
    Ref<Text> lbFailReasonText;
};
