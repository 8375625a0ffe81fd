/*
 * Switches a swatch between its two sets of images and colours the layers of the set being shown,
 * so the set has to be chosen before its colours are written.
 */
#include "customization/workshop/VerifyColorThumbnail2D.h"

#include "platform/game_object.h"

void VerifyColorThumbnail2D::SetIsMatteSprites(bool matte)
{
    if (isMatte == matte) return;
    isMatte = matte;
    for (const Ref<Image>& image : layersMetallicSolid) {
        if (image) image->gameObject().SetActive(!matte);
    }
    for (const Ref<Image>& image : layersMatte) {
        if (image) image->gameObject().SetActive(matte);
    }
}

void VerifyColorThumbnail2D::SetLayerColor(int layer, Color color)
{
    const std::vector<Ref<Image>>& shown = isMatte ? layersMatte : layersMetallicSolid;
    if (layer < 0 || layer >= static_cast<int>(shown.size()) || !shown[static_cast<std::size_t>(layer)]) return;
    shown[static_cast<std::size_t>(layer)]->SetColor(color);
}

void VerifyColorThumbnail2D::ResetThumbnail()
{
    // SetLayerColor reaches just the shown set, so each set is shown in turn to be whitened. The
    // solid and metallic set comes last and is the one left showing.
    SetIsMatteSprites(true);
    SetLayerColor(0, Color::white());
    SetLayerColor(1, Color::white());
    SetIsMatteSprites(false);
    SetLayerColor(0, Color::white());
    SetLayerColor(1, Color::white());
    SetLayerColor(2, Color::white());
}
