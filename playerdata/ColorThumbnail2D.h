// A paint swatch of sprite layers: one set for metallic and solid paints, one for matte paints, and a selector
// shown while the swatch is pressed. The workshop draws its swatches with an identical one of its own.
#pragma once

#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"

class GameObject;
class SpriteRenderer;

class ColorThumbnail2D : public Component {
public:
    // Shows the matte set or the metallic/solid set; nothing changes when the set is already shown.
    void SetIsMatteSprites(bool matte);
    // Colours layer `layer` of the shown set; a layer the set lacks, or an empty slot, is left alone.
    void SetLayerColor(int layer, Color color);
    void SetPressed(bool pressed);
    // Every layer white, the selector hidden; ends on the metallic/solid set.
    void ResetThumbnail();

    std::vector<Ref<SpriteRenderer>> layersMetallicSolid;
    std::vector<Ref<SpriteRenderer>> layersMatte;
    Ref<GameObject> selector;
    bool isMatte = false;
};
