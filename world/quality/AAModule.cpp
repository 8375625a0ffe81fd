/*
 * Writes the profile's sample count into the render world's quality settings, and does nothing
 * while there is no world.
 */
#include "world/quality/AAModule.h"

#include "platform/rendering.h"

void AAModule::Apply()
{
    RenderWorld* world = World();
    if (!world) return;
    world->quality().antiAliasing = antialiasingEnabled ? static_cast<int>(aaFilter) : 1;
}
