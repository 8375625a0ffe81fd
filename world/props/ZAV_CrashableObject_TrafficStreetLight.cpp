/*
 * Adds up frame time and flips all the warning lights together whenever the period is reached.
 */
#include "world/props/ZAV_CrashableObject_TrafficStreetLight.h"

#include "platform/engine.h"
#include "platform/mesh_renderer.h"

void ZAV_CrashableObject_TrafficStreetLight::Update()
{
    if (HasBeenHit) return;
    timePased += engine().time().deltaTime();
    if (blinkPeriod > timePased) return;
    // Time beyond the period is dropped: with a period of 0.5, a flip at 0.52 starts again from 0,
    // not 0.02.
    timePased = 0.0f;
    lightsActive = !lightsActive;
    for (const Ref<MeshRenderer>& light : WarningLights) {
        if (light) light->SetEnabled(lightsActive);
    }
}
