// The graphics settings' offer to download the HD packs now, with their size. Accepting forgets the stored
// graphics profile and reloads the game, so the loader's start-up pass runs again in full and fetches them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui_text.h"
#include "ui/navigation/NavPopUp.h"

class UIBundleDownloadMenuPopup : public NavPopUp {
public:
    static constexpr const char* kReloadScene = "ReloadScene";

    // An HD profile picked without the HD packs: the profile waits on hold and this offer opens. Nothing
    // without a navigation manager.
    static void OfferForProfileOnHold(int profileIndex);

    // The text shows "..." until the packs' size is known.
    void ConfigurePopUp(PopUpCallback callback) override;
    // The size in whole megabytes in the text's first placeholder.
    void OnSizeComplete(std::int64_t sizeBytes);
    void ClickedGoodOption();
    void ClickedBadOption();
    void ClickedClose();

    Ref<Text> txtContent;
    Ref<Text> txtGoodOption;
    Ref<Text> txtBadOption;
    std::function<void()> onClickGoodOption;
    std::function<void()> onClickBadOption;
    std::function<void()> onClickClose;
    std::string contentTextKey = "str_asset_delivery_settings_pop_up_text";
    std::string goodOptionTextKey = "str_asset_delivery_button_settings_continue";
    std::string badOptionTextKey = "str_asset_delivery_button_settings_stop";

private:
    void ShowContent(const std::string& size);
};
