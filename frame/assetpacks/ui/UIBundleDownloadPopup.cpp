/*
 * Shows one of two dialogs for the start-up download and passes the player's answer to the
 * DeliveryLoader. SetError sorts a code into the error form or a silent retry, while
 * SetSkipMessage sets up the skip form; both forms fill the same text and buttons through
 * ShowTexts. The shared isError flag tells the two button handlers which form is open, so it has
 * to be set before a button can be pressed. Both handlers and the silent retry end by destroying
 * the dialog's object.
 */
#include "frame/assetpacks/ui/UIBundleDownloadPopup.h"

#include "frame/GameHost.h"
#include "frame/LocalizationManager.h"
#include "frame/ManagerErrors.h"
#include "platform/device.h"
#include "platform/ui_toolkit.h"

using DeliveryCode = DeliveryLoader::DeliveryLoaderError;

void UIBundleDownloadPopup::SetError(DeliveryCode code)
{
    const int number = static_cast<int>(code);
    if (number >= 1 && number <= 89) {
        // SetErrorDialog leaves this flag alone, so it is set here; without it the left button
        // would close the dialog and start no retry.
        isError = true;
        SetErrorDialog(code, "");
        return;
    }
    if (number >= 90 && number <= 99) {
        isError = true;
        SetSilentError();
    }
}

void UIBundleDownloadPopup::SetErrorDialog(DeliveryCode error, const std::string& additionalMessage)
{
    engine().log().Error(additionalMessage + "\n" + DeliveryLoader::ErrorName(error));
    // Three codes share the connection text and a full storage has its own; every other code falls
    // to the internal error text.
    const bool connection = error == DeliveryCode::network_error || error == DeliveryCode::freeze_error ||
                            error == DeliveryCode::no_internet_error;
    const std::string& message = connection                                  ? key_text_connectionError
                                 : error == DeliveryCode::insufficient_storage ? key_text_storageError
                                                                               : key_text_internalError;
    ShowTexts(message, key_text_Retry, key_text_Continue);
}

void UIBundleDownloadPopup::SetSilentError()
{
    ManagerErrors::BreadcrumbMessage("DeliveryLoader Retry: SetSilentError");
    isError = true;
    if (DeliveryLoader* loader = DeliveryLoader::instance()) loader->RetryBundleDownload(1.0f);
    engine().Destroy(gameObject());
}

void UIBundleDownloadPopup::SetSkipMessage(const std::string& errorMsg)
{
    // Clearing the flag makes the left button a plain close, as the download is still running and
    // needs no retry.
    isError = false;
    engine().log().Warning(errorMsg);
    ShowTexts(key_text_Skip, key_text_Skip_good_option, key_text_Skip_bad_option);
}

// Without a localisation manager the template's own texts stay.
void UIBundleDownloadPopup::ShowTexts(const std::string& message, const std::string& left, const std::string& right)
{
    const LocalizationManager* texts = LocalizationManager::instance();
    if (!texts) return;
    if (errorText) errorText->SetText(texts->GetLocalizedText(message));
    if (buttonTextRetry) buttonTextRetry->SetText(texts->GetLocalizedText(left));
    if (buttonTextContinue) buttonTextContinue->SetText(texts->GetLocalizedText(right));
}

void UIBundleDownloadPopup::RetryBundleDownload()
{
    if (isError) {
        ManagerErrors::BreadcrumbMessage("DeliveryLoader Retry: User Button");
        const Device* device = GameHost::device();
        // A missing device counts as online, so it gets the short delay.
        const bool online = !device || device->internetReachability() != NetworkReachability::NotReachable;
        if (DeliveryLoader* loader = DeliveryLoader::instance()) loader->RetryBundleDownload(online ? 1.0f : 5.0f);
    }
    engine().Destroy(gameObject());
}

void UIBundleDownloadPopup::OnCloseButton()
{
    DeliveryLoader* loader = DeliveryLoader::instance();
    // Only the skip form records Skip, and does so before the loader is forced ready; the error
    // form sets no new code.
    if (loader && !isError) loader->SetDownloadCodeError(DeliveryCode::Skip);
    if (loader) loader->ForceBundleReady();
    engine().Destroy(gameObject());
}
