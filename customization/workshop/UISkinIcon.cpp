#include "customization/workshop/UISkinIcon.h"

#include "platform/texture.h"

void UISkinIcon::Switch(const Ref<GameObject>& object, bool active)
{
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void UISkinIcon::Setup(UIWorkshopTabs* tabs, int iconIndex, const std::string& itemId, const std::string& bundle, bool customSkin)
{
    UIItemIcon::Setup(tabs, iconIndex, itemId);
    bundleID = bundle;
    isCustomSkin = customSkin;
    ConfigureThumbnail();
    thumbnailReady = false;
}

void UISkinIcon::ConfigureThumbnail()
{
    Switch(loadingParent, true);
    Switch(loadingSpinner, true);
    if (image) image->gameObject().SetActive(false);
    Switch(yourDesignBcg, isCustomSkin);
    Switch(yourDesignTag, isCustomSkin);
    Switch(spMegaSkin, !isCustomSkin);
}

void UISkinIcon::OnThumbnailReady(std::shared_ptr<Texture> texture)
{
    Switch(loadingParent, false);
    if (image) {
        image->gameObject().SetActive(true);
        image->SetTexture(std::move(texture));
    }
    thumbnailReady = true;
}

void UISkinIcon::OnTempThumbnailReady(std::shared_ptr<Texture> texture)
{
    if (tempImage) tempImage->SetTexture(std::move(texture));
}

void UISkinIcon::OnClick()
{
    if (thumbnailReady) UIItemIcon::OnClick();
}

void UISkinIcon::ResetThumbnail()
{
    if (image) image->SetTexture(nullptr);
    UIItemIcon::ResetThumbnail();
}
