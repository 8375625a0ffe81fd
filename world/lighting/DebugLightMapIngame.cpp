/*
 * Applies the detail bias and the main camera's replacement shader once, in Start, and only if
 * force is set.
 */
#include "world/lighting/DebugLightMapIngame.h"

#include "platform/camera.h"
#include "platform/rendering.h"

void DebugLightMapIngame::Start()
{
    if (!force) return;
    RenderWorld* world = RenderWorld::Of(engine());
    if (!world) return;
    world->quality().lodBias = kLodBias;
    if (Camera* camera = world->mainCamera()) camera->SetReplacementShader(onlyLightmapShader, "RenderType");
}
