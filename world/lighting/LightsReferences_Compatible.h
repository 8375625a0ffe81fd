// The day and night reference lights of the older switcher's car light.
#pragma once

#include <array>
#include <optional>

#include "platform/light.h"
#include "platform/object.h"

class LightsReferences_Compatible {
public:
    bool AllLightsIsSetUp() const { return day && night; }
    // [day, night], built once both are there (both null before); the argument is not used.
    std::array<Light*, 2> GetLights(bool isSunrise);
    void ResetLights();

    Ref<Light> day;
    Ref<Light> night;

private:
    std::optional<std::array<Light*, 2>> lights;
};
