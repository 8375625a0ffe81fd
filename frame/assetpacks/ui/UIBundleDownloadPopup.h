// The dialog of the start-up pack download, in two forms. The error form says why the download failed: its left
// button retries (after 1 s, 5 s without network), its right one goes on without the packs. The skip form asks
// whether to skip the long download: left keeps downloading, right skips. Either button closes the dialog.
#pragma once

#include <string>

#include "frame/assetpacks/DeliveryLoader.h"
#include "platform/engine.h"

class Text;

class UIBundleDownloadPopup : public Component {
public:
    // 1..89: the error form with the code's text; 90..99: no dialog, a retry pass after 1 s; others: unchanged.
    void SetError(DeliveryLoader::DeliveryLoaderError code);
    void SetErrorDialog(DeliveryLoader::DeliveryLoaderError error, const std::string& additionalMessage);
    void SetSilentError();
    void SetSkipMessage(const std::string& errorMsg);
    // The left button.
    void RetryBundleDownload();
    // The right button.
    void OnCloseButton();
    bool IsError() const { return isError; }

    Ref<GameObject> errorScreen;
    Ref<GameObject> rememberScreen;
    Ref<Text> errorText;
    Ref<Text> buttonTextRetry;
    Ref<Text> buttonTextContinue;

    std::string key_text_connectionError = "str_asset_delivery_error_connection_fail_text";
    std::string key_text_storageError = "str_asset_delivery_error_storage_full_text";
    std::string key_text_internalError = "str_asset_delivery_error_generic_fail_text";
    std::string key_text_Retry = "str_asset_delivery_button_error_continue";
    std::string key_text_Continue = "str_asset_delivery_button_error_stop";
    std::string key_text_Skip = "str_asset_delivery_skip_text";
    std::string key_text_Skip_good_option = "str_asset_delivery_button_skip_continue";
    std::string key_text_Skip_bad_option = "str_asset_delivery_button_skip_stop";

private:
    void ShowTexts(const std::string& message, const std::string& left, const std::string& right);
    bool isError = false;
};
