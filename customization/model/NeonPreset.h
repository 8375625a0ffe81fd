// A neon underglow kit: the glowing parts placed on a driven car, the tint of their "_Tint_Neon" and of the
// shadow projector, and the shadow sprite, scale and offset of a display car.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customization/model/AssetReference.h"
#include "customization/model/ThumbnailPreset.h"
#include "platform/color.h"
#include "platform/math.h"

class Sprite;
class Texture;

namespace Customization {
struct NeonPreset {
    std::string ID;
    std::string name;
    bool applyNeonKit = false;
    std::vector<AssetReference> neonSourceElements;
    std::shared_ptr<Texture> neonShadowProjection;
    Color neonTintColor{0.0f, 0.0f, 0.0f, 1.0f};
    float neonTintExposure = 0.0f;
    std::shared_ptr<Sprite> neonShadowSprite;
    Vector2 scaleFactor{1.0f, 1.0f};
    float forwardOffset = 0.0f;
    ThumbnailPreset thumbnail;

    NeonPreset Clone() const { return *this; }
};

struct NeonPresetSO {
    NeonPreset neonPreset;
    std::string name;
};
}  // namespace Customization
