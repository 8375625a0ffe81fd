#include "ui/widgets/DeviceScreen.h"

#include "platform/rendering.h"

// The fallback is a static object, so the returned reference outlives the call.
const Screen& DeviceScreen(const Engine& engine)
{
    static const Screen headless;
    const RenderWorld* world = RenderWorld::Of(engine);
    return world ? world->screen() : headless;
}
