/*
 * Offers the HD pack download: the popup shows its texts at once, fills in the size when the
 * loader has worked it out, and acts on the player's choice. Accepting resets the loader's state
 * and reloads a scene; declining or closing only runs the callback and shuts the popup.
 */
#include "frame/assetpacks/ui/UIBundleDownloadMenuPopup.h"

#include "frame/assetpacks/DeliveryLoader.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "ui/navigation/NavText.h"
#include "ui/navigation/UINavigationManager.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/SavePerfomanceProfiles.h"

namespace {
// The text with its first "{0}" replaced; a text without one is left as it is.
std::string WithFirstPlaceholder(std::string text, const std::string& value)
{
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}
}  // namespace

void UIBundleDownloadMenuPopup::ShowContent(const std::string& size)
{
    if (txtContent) txtContent->SetText(WithFirstPlaceholder(NavLocalizedText(contentTextKey), size));
}

void UIBundleDownloadMenuPopup::ConfigurePopUp(PopUpCallback callback)
{
    // Set before the request, so an answer during the call is not overwritten by the dots.
    ShowContent("...");
    const Ref<UIBundleDownloadMenuPopup> self(*this);
    DeliveryLoader::ComptueSizeOfAllHDBundles_Runtime([self](std::int64_t size) {
        if (self) self->OnSizeComplete(size);
    });
    if (txtGoodOption) txtGoodOption->SetText(NavLocalizedText(goodOptionTextKey));
    if (txtBadOption) txtBadOption->SetText(NavLocalizedText(badOptionTextKey));
    NavPopUp::ConfigurePopUp(std::move(callback));
}

void UIBundleDownloadMenuPopup::OnSizeComplete(std::int64_t sizeBytes)
{
    // Whole megabytes, rounded down: 5767168 bytes (5.5 MB) show as 5, and anything under 1048576
    // shows as 0.
    ShowContent(std::to_string(sizeBytes / 1024 / 1024));
}

void UIBundleDownloadMenuPopup::ClickedGoodOption()
{
    if (onClickGoodOption) onClickGoodOption();
    ClosePopup();
    SavePerfomanceProfiles::RemoveSaveProfile();
    // Cleared before the scene loads, since a Start such as ManagerMegaskinsLoader's reads it and,
    // finding it false, waits for BundlesLoaded.
    DeliveryLoader::bundlesAlreadyLoaded = false;
    DeliveryLoader::settingsPlacement = true;
    engine().scenes().LoadScene(kReloadScene, LoadSceneMode::Single);
}

void UIBundleDownloadMenuPopup::ClickedBadOption()
{
    if (onClickBadOption) onClickBadOption();
    ClosePopup();
}

void UIBundleDownloadMenuPopup::ClickedClose()
{
    if (onClickClose) onClickClose();
    ClosePopup();
}

void UIBundleDownloadMenuPopup::OfferForProfileOnHold(int profileIndex)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) return;
    // Stored before the popup opens; without a navigation manager the index on hold stays as it
    // was.
    PerformanceManager::profileIndexOnHold = profileIndex;
    if (NavPopUp* popup = navigation->GetPopUp("UIBundleDownloadMenuPopup")) navigation->ShowPopUp(popup);
}
