// A swatch of the verification scenes: three layered images in the colours of a preset's menu thumbnail, one set
// of images for solid and metallic paints and one for matte ones.
#pragma once

#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui_graphics.h"

class VerifyColorThumbnail2D : public Component {
public:
    void SetIsMatteSprites(bool matte);
    // Colours layer `layer` of the shown set; a layer the set lacks is left alone.
    void SetLayerColor(int layer, Color color);
    void ResetThumbnail();

    std::vector<Ref<Image>> layersMetallicSolid;
    std::vector<Ref<Image>> layersMatte;
    bool isMatte = false;
};
