/*
 * Turns a purchase failure reason into a text key and writes the localised text into the popup's
 * reason label.
 */
#include "monetization/store/UIPurchaseFailed.h"

#include "frame/LocalizationManager.h"
#include "platform/ui_text.h"

const char* UIPurchaseFailed::ReasonKey(PurchaseFailureReasonCustom failureReason)
{
    using R = PurchaseFailureReasonCustom;
    switch (failureReason) {
    case R::PurchasingUnavailable: return purchaseUnavailableKey;
    case R::ExistingPurchasePending: return existingPurchasePendingKey;
    case R::ProductUnavailable: return productUnavailableKey;
    case R::SignatureInvalid: return signatureInvalidKey;
    case R::UserCancelled: return userCancelledKey;
    case R::PaymentDeclined: return paymentDeclinedKey;
    case R::DuplicateTransaction: return duplicateTransactionKey;
    case R::ConnectionError: return connectionFailedKey;
    // Unknown leaves the switch and shares the final return with values outside the enum. With no
    // default label, a compiler can still warn when a new reason has no case.
    case R::Unknown: break;
    }
    return defaultPurchaseFailedKey;
}

// Without a label nothing happens; without a LocalizationManager the raw key is shown, so the
// popup still says something.
void UIPurchaseFailed::Setup(PurchaseFailureReasonCustom failureReason)
{
    Text* label = lbFailReasonText.get();
    if (!label) return;
    const std::string key = ReasonKey(failureReason);
    LocalizationManager* localization = LocalizationManager::instance();
    label->SetText(localization ? localization->GetLocalizedText(key) : key);
}
