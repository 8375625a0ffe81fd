/*
 * Puts a sprite on the icon before the common setup, and clears it before the common reset.
 */
#include "customization/workshop/UISingleItemIcon.h"

void UISingleItemIcon::Setup(std::shared_ptr<Sprite> sprite, UIWorkshopTabs* tabs, int iconIndex, const std::string& itemId)
{
    if (image) image->SetSprite(std::move(sprite));
    UIItemIcon::Setup(tabs, iconIndex, itemId);
}

void UISingleItemIcon::ResetThumbnail()
{
    if (image) image->SetSprite(nullptr);
    UIItemIcon::ResetThumbnail();
}
