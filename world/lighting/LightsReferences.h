// The four reference directional lights of the day/night looks, and the three the blend runs through.
#pragma once

#include <array>
#include <optional>

#include "platform/light.h"
#include "platform/object.h"

class LightsReferences {
public:
    bool AllLightsIsSetUp() const { return day && afternoon && night && sunrise; }
    // [day, afternoon or sunrise, night]: the middle one is sunrise in the second half of the cycle. Empty until
    // all four lights are there.
    std::array<Light*, 3> GetLights(bool isSunrise);
    void ResetLights();

    Ref<Light> day;
    Ref<Light> afternoon;
    Ref<Light> night;
    Ref<Light> sunrise;

private:
    std::optional<std::array<Light*, 3>> lights;
};
