/*
 * Spreads a preset's three colours over three groups of images and whitens them all on reset.
 */
#include "customization/workshop/UIPresetIconColors.h"

void UIPresetIconColors::Setup(const Customization::ThumbnailColors& preset, UIWorkshopTabs* tabs, int iconIndex,
                               const std::string& itemId)
{
    SetLayerColor(0, preset.layer1);
    SetLayerColor(1, preset.layer2);
    SetLayerColor(2, preset.layer3);
    UIItemIcon::Setup(tabs, iconIndex, itemId);
}

void UIPresetIconColors::SetLayerColor(int layer, Color color)
{
    const std::vector<Ref<Image>>* layers[] = {&layersColor1, &layersColor2, &layersColor3};
    // Valid layers are 0 to 2, matching the array above; 3 or -1 is ignored before it can index
    // out of range.
    if (layer < 0 || layer > 2) return;
    for (const Ref<Image>& image : *layers[layer]) {
        if (image) image->SetColor(color);
    }
}

void UIPresetIconColors::ResetThumbnail()
{
    for (int layer = 0; layer < 3; ++layer) SetLayerColor(layer, Color::white());
    UIItemIcon::ResetThumbnail();
}
