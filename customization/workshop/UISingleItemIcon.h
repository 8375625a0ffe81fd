// A picture icon (wheels).
#pragma once

#include <memory>

#include "customization/workshop/UIItemIcon.h"
#include "platform/ui_graphics.h"

class UISingleItemIcon : public UIItemIcon {
public:
    // Hides the base Setup, which takes no sprite, so the implementation calls that one by its
    // qualified name.
    void Setup(std::shared_ptr<Sprite> sprite, UIWorkshopTabs* tabs, int iconIndex, const std::string& itemId);
    void ResetThumbnail() override;

    Ref<Image> image;
};
