// The popup telling the player that a content pack cannot be had without internet. Shown and closed through the
// navigation manager; nothing to set up.
#pragma once

#include <functional>
#include <string>

#include "platform/ui_text.h"
#include "ui/navigation/NavPopUp.h"

class UIBundleNotAvailable : public NavPopUp {
public:
    void ConfigurePopUp(PopUpCallback callback) override;
    // The hook when set, then the popup closes.
    void ClickedClose();

    Ref<Text> txtContent;
    Ref<Text> txtGoodOption;
    Ref<Text> txtNotTooBadOption;
    std::function<void()> onClickClose;
    std::string contentTextKey = "str_asset_delivery_internet_not_available";
    std::string goodOptionTextKey = "str_asset_delivery_button_settings_continue";
    std::string badOptionTextKey = "str_asset_delivery_button_error_continue";
};
