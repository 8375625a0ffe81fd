/*
 * Sets sleep, vertical sync and target frame rate once, then reports itself ready.
 */
#include "world/quality/VsyncCount.h"

#include "platform/engine.h"
#include "platform/rendering.h"
#include "platform/screen.h"

void VsyncCount::Initialize(std::function<void()> onInitialize)
{
    if (RenderWorld* world = RenderWorld::Of(engine())) {
        world->screen().SetSleepTimeout(Screen::kNeverSleep);
        world->quality().vSyncCount = 0;
    }
    // The rate is set and READY reported even without a render world.
    engine().SetTargetFrameRate(kTargetFrameRate);
    FinishInitialize(PluginState::READY, std::move(onInitialize));
}
