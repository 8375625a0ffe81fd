// Wheel geometry of a look: track offsets, camber, radius and width per axle, suspension and the extra wheels.
#pragma once

#include <string>

namespace Customization {
struct WheelsTransformPreset {
    std::string ID;
    std::string name;
    float frontWheelsOffset = 0.0f;
    float rearWheelsOffset = 0.0f;
    float frontWheelsAngle = 0.0f;
    float rearWheelsAngle = 0.0f;
    float wheelsSuspensionOffset = 0.0f;
    float frontWheelsRadiusOffset = 0.0f;
    float rearWheelsRadiusOffset = 0.0f;
    float frontWheelsWidthFactor = 1.0f;
    float rearWheelsWidthFactor = 1.0f;
    float extraWheelsRadiusOffset = 0.0f;
    float extraWheelsWidthFactor = 1.0f;

    WheelsTransformPreset Clone() const { return *this; }
};
}  // namespace Customization
