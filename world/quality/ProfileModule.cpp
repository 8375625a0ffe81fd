/*
 * Looks the render world up anew on each call.
 */
#include "world/quality/ProfileModule.h"

#include "frame/GameHost.h"
#include "platform/rendering.h"

RenderWorld* ProfileModule::World()
{
    const Engine* engine = GameHost::TryEngine();
    return engine ? RenderWorld::Of(*engine) : nullptr;
}
