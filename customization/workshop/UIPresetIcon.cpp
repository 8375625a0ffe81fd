/*
 * Colours a swatch from a preset, using one of two sprite sets according to the paint finish. The
 * isMatte flag picks the set that SetLayerColor writes to, so the finish has to be set before the
 * colours.
 */
#include "customization/workshop/UIPresetIcon.h"

namespace {
void SwitchImages(const std::vector<Ref<Image>>& images, bool active)
{
    for (const Ref<Image>& image : images) {
        if (image) image->gameObject().SetActive(active);
    }
}
}  // namespace

void UIPresetIcon::Setup(const Customization::ThumbnailColors& preset, Customization::PaintFinish paintFinish,
                         UIWorkshopTabs* tabs, int iconIndex, const std::string& itemId)
{
    const bool matte = paintFinish == Customization::PaintFinish::matte;
    SetIsMatteSprites(matte);
    SetLayerColor(0, preset.layer1);
    SetLayerColor(1, preset.layer2);
    if (!matte) SetLayerColor(2, preset.layer3);
    UIItemIcon::Setup(tabs, iconIndex, itemId);
}

void UIPresetIcon::SetIsMatteSprites(bool matte)
{
    isMatte = matte;
    SwitchImages(layersMetallicSolid, !matte);
    SwitchImages(layersMatte, matte);
}

void UIPresetIcon::SetLayerColor(int layer, Color color)
{
    const std::vector<Ref<Image>>& active = isMatte ? layersMatte : layersMetallicSolid;
    // Layers beyond the active set are ignored: with two matte images, layer 2 changes nothing.
    if (layer < 0 || layer >= static_cast<int>(active.size()) || !active[static_cast<std::size_t>(layer)]) return;
    active[static_cast<std::size_t>(layer)]->SetColor(color);
}

void UIPresetIcon::ResetThumbnail()
{
    // Both sets are whitened, not just the active one, because the next preset may have the other
    // finish.
    for (const Ref<Image>& image : layersMatte) {
        if (image) image->SetColor(Color::white());
    }
    for (const Ref<Image>& image : layersMetallicSolid) {
        if (image) image->SetColor(Color::white());
    }
    UIItemIcon::ResetThumbnail();
}
