// Headlight projector settings a look may impose on a driven car.
#pragma once

#include <memory>
#include <string>

class Texture;

namespace Customization {
struct LightProjectorPreset {
    std::string ID;
    std::string name;
    bool overrideProjectorSettings = false;
    float fov = 0.0f;
    float aspect = 0.0f;
    float distance = 0.0f;
    float lightIntensity = 0.0f;
    std::shared_ptr<Texture> projectionTexture;

    LightProjectorPreset Clone() const { return *this; }
};
}  // namespace Customization
