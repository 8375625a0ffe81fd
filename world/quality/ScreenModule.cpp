/*
 * Scales the start resolution rather than the current one, so repeated changes don't compound: 0.5
 * of a 1920 width gives 960 each time. A tie goes to the even number: 0.75 of 1366 is 1024.5 and
 * becomes 1024.
 */
#include "world/quality/ScreenModule.h"

#include "platform/math.h"
#include "platform/rendering.h"
#include "world/quality/PerformanceManager.h"

void ScreenModule::Apply()
{
    const PerformanceManager* manager = PerformanceManager::instance();
    RenderWorld* world = World();
    if (!manager || !world) return;
    const Resolution start = manager->initialResolution;
    Screen& screen = world->screen();
    screen.SetResolution(Mathf::RoundHalfToEven(renderScale * static_cast<float>(start.width)),
                         Mathf::RoundHalfToEven(renderScale * static_cast<float>(start.height)), screen.fullScreen());
}
