// The glass of a megaskin or an extra mesh: tints by zone, decals and the glass program's surface values.
#pragma once

#include <memory>
#include <string>

#include "platform/color.h"

class Texture;

namespace Customization {
struct GlassMaterialPreset {
    static constexpr Color kDefaultTint{0.1273585f, 0.1698113f, 0.166526f, 0.3607843f};

    std::string ID;
    std::string name;
    bool useTint = false;
    std::shared_ptr<Texture> tintMask;
    Color commonTint = kDefaultTint;
    float commonAmount = 0.5f;
    Color frontTint = kDefaultTint;
    float frontAmount = 0.5f;
    Color backTint = kDefaultTint;
    float backAmount = 0.5f;
    bool useStickers = false;
    std::shared_ptr<Texture> stickers;
    std::shared_ptr<Texture> stickersSpecular;
    float stickersAmount = 1.0f;
    float shininess = 50.0f;
    float specularIntensity = 0.5f;
    float fresnelSurface = 0.3f;
    float fresnelIntensity = 3.0f;
    std::shared_ptr<Texture> cubemap;
    float reflectionAmount = 1.0f;

    GlassMaterialPreset Clone() const { return *this; }
};
}  // namespace Customization
