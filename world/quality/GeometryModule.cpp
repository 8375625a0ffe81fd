/*
 * Hands the profile's level-of-detail bias to the engine, if a render world exists.
 */
#include "world/quality/GeometryModule.h"

#include "platform/rendering.h"

void GeometryModule::Apply()
{
    if (RenderWorld* world = World()) world->quality().lodBias = lodBias;
}
