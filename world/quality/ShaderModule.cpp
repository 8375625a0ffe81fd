/*
 * Sets the global shader limit, or nothing without a render world.
 */
#include "world/quality/ShaderModule.h"

#include "platform/rendering.h"

void ShaderModule::Apply()
{
    if (RenderWorld* world = World()) world->shaderGlobals().SetGlobalMaximumLOD(shaderLOD);
}
