// Loose parts a look places on the car, each at a pose relative to the car's renderers.
#pragma once

#include <string>
#include <vector>

#include "customization/model/AssetReference.h"
#include "platform/math.h"

namespace Customization {
struct ExtraElementsPreset {
    struct ExtraElement {
        AssetReference extraElement;
        Vector3 relativePosition;
        Quaternion relativeRotation = Quaternion{};
    };

    std::string ID;
    std::string name;
    std::vector<ExtraElement> extraElements;

    ExtraElementsPreset Clone() const { return *this; }
};
}  // namespace Customization
