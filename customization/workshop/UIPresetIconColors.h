// A three-colour swatch (window tints, tire smokes, neons): every image of layer i shows colour i.
#pragma once

#include <vector>

#include "customization/workshop/UIItemIcon.h"
#include "customization/workshop/WorkshopItem.h"
#include "platform/ui_graphics.h"

class UIPresetIconColors : public UIItemIcon {
public:
    void Setup(const Customization::ThumbnailColors& preset, UIWorkshopTabs* tabs, int iconIndex, const std::string& itemId);
    void SetLayerColor(int layer, Color color);
    void ResetThumbnail() override;

    std::vector<Ref<Image>> layersColor1, layersColor2, layersColor3;
};
