/*
 * Keeps the day and night pair from the first successful call; a reset drops it and tries again at
 * once.
 */
#include "world/lighting/LightsReferences_Compatible.h"

std::array<Light*, 2> LightsReferences_Compatible::GetLights(bool isSunrise)
{
    (void)isSunrise;
    if (!lights && AllLightsIsSetUp()) lights = std::array<Light*, 2>{day.get(), night.get()};
    return lights ? *lights : std::array<Light*, 2>{nullptr, nullptr};
}

void LightsReferences_Compatible::ResetLights()
{
    lights.reset();
    GetLights(false);
}
