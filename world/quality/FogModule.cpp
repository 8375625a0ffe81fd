/*
 * Copies the fog values into the render settings, writing only the distances or the density,
 * whichever the mode uses.
 */
#include "world/quality/FogModule.h"

#include "platform/rendering.h"

void FogModule::Apply()
{
    RenderWorld* world = World();
    if (!world) return;
    RenderSettings& look = world->settings();
    look.fog = fogEnabled;
    look.fogMode = fogMode;
    if (fogMode == FogMode::Linear) {
        look.fogStartDistance = fogStartDistance;
        look.fogEndDistance = fogEndDistance;
        return;
    }
    look.fogDensity = fogDensity;
}
