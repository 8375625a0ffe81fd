// A colour swatch: three colour layers over the solid/metallic sprites, or two over the matte ones.
#pragma once

#include <vector>

#include "customization/workshop/PurchaseItem.h"
#include "customization/workshop/UIItemIcon.h"
#include "customization/workshop/WorkshopItem.h"
#include "platform/ui_graphics.h"

class UIPresetIcon : public UIItemIcon {
public:
    void Setup(const Customization::ThumbnailColors& preset, Customization::PaintFinish paintFinish, UIWorkshopTabs* tabs,
               int iconIndex, const std::string& itemId);
    void SetIsMatteSprites(bool matte);
    void SetLayerColor(int layer, Color color);
    void ResetThumbnail() override;

    std::vector<Ref<Image>> layersMetallicSolid;
    std::vector<Ref<Image>> layersMatte;
    bool isMatte = false;
};
