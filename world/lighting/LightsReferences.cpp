/*
 * Builds the light array on the first call that finds all four references and keeps it until a
 * reset.
 */
#include "world/lighting/LightsReferences.h"

std::array<Light*, 3> LightsReferences::GetLights(bool isSunrise)
{
    if (!lights && AllLightsIsSetUp()) lights = std::array<Light*, 3>{day.get(), afternoon.get(), night.get()};
    if (!lights) return {nullptr, nullptr, nullptr};
    // Set on each call, because the kept array may hold the other half's light.
    if (sunrise && afternoon) (*lights)[1] = isSunrise ? sunrise.get() : afternoon.get();
    return *lights;
}

void LightsReferences::ResetLights()
{
    lights.reset();
    GetLights(false);
}
