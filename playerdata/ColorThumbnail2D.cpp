/*
 * Switches a swatch between its two layer sets and colours the one in use. isMatte decides which
 * set SetLayerColor reaches, so choose the set first and give the colours afterwards.
 */
#include "playerdata/ColorThumbnail2D.h"

#include "platform/game_object.h"
#include "platform/line_renderer.h"

namespace {
void ColorThumbnail2DShowLayers(const std::vector<Ref<SpriteRenderer>>& layers, bool shown)
{
    for (const Ref<SpriteRenderer>& layer : layers) {
        if (layer) layer->gameObject().SetActive(shown);
    }
}
}  // namespace

void ColorThumbnail2D::SetIsMatteSprites(bool matte)
{
    // An equal value returns before any layer is touched, so the layers' starting visibility has
    // to agree with isMatte.
    if (isMatte == matte) return;
    isMatte = matte;
    ColorThumbnail2DShowLayers(layersMetallicSolid, !matte);
    ColorThumbnail2DShowLayers(layersMatte, matte);
}

void ColorThumbnail2D::SetLayerColor(int layer, Color color)
{
    const std::vector<Ref<SpriteRenderer>>& shown = isMatte ? layersMatte : layersMetallicSolid;
    if (layer < 0 || layer >= static_cast<int>(shown.size())) return;
    if (SpriteRenderer* renderer = shown[static_cast<std::size_t>(layer)].get()) renderer->SetColor(color);
}

void ColorThumbnail2D::SetPressed(bool pressed)
{
    if (GameObject* shown = selector.get()) shown->SetActive(pressed);
}

void ColorThumbnail2D::ResetThumbnail()
{
    // Colours reach only the set in use, so each set is selected in turn, and the metallic/solid
    // one comes last to remain shown.
    SetIsMatteSprites(true);
    SetLayerColor(0, Color::white());
    SetLayerColor(1, Color::white());
    SetIsMatteSprites(false);
    SetLayerColor(0, Color::white());
    SetLayerColor(1, Color::white());
    SetLayerColor(2, Color::white());
    SetPressed(false);
}
