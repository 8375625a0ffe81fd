// The paints of a megaskin: body paint with stickers, wheel paint with its own textures, and the details paint.
// SkinPreset names them BodyColor, WheelColor and DetailsColor; extra-mesh presets use them too.
#pragma once

#include <memory>

#include "customization/model/CarMaterialPreset.h"
#include "customization/model/WheelMaterialPreset.h"
#include "platform/color.h"

class Texture;

namespace Customization {
struct SkinBodyColor : CarMaterialPreset {
    bool useStickers = false;
    std::shared_ptr<Texture> stickers;
    Color stickersColor{1.0f, 1.0f, 1.0f, 1.0f};
    float stickersCutout = 0.0f;
    std::shared_ptr<Texture> stickersSem;

    SkinBodyColor Clone() const { return *this; }
};

struct SkinWheelColor : WheelMaterialPreset {
    bool useDedicatedTexture = false;
    std::shared_ptr<Texture> dedicatedTexture;
    std::shared_ptr<Texture> dedicatedNormal;

    SkinWheelColor Clone() const { return *this; }
};

struct SkinDetailsColor {
    bool useCustomDetails = false;
    std::shared_ptr<Texture> stickers;
    std::shared_ptr<Texture> normalMap;
    std::shared_ptr<Texture> stickersSoem;
    Color emissionColor;
    float occlusionIntensity = 0.0f;
    float ambientIntensity = 0.0f;
    float shininess = 0.0f;
    float specIntensity = 0.0f;
    float fresnelSurface = 0.0f;
    float fresnelIntensity = 0.0f;
    Color fresnelColor;
    std::shared_ptr<Texture> cubemap;
    float metallicAmount = 0.0f;
    float metallicIntensity = 0.0f;
};
}  // namespace Customization
