/*
 * Waits one frame, then compiles the collection if the current profile is listed and it is not
 * warm yet.
 */
#include "world/quality/WarmUpShaderVariants.h"

#include <algorithm>

#include "platform/shader.h"
#include "world/quality/PerformanceManager.h"

void WarmUpShaderVariants::Start() { StartRoutine(WarmUpNextFrame()); }

Routine WarmUpShaderVariants::WarmUpNextFrame()
{
    co_await NextFrame{};
    WarmUpShaders();
}

void WarmUpShaderVariants::WarmUpShaders()
{
    PerformanceManager* manager = PerformanceManager::instance();
    if (!manager || !collection || collection->isWarmedUp()) return;
    const auto profile = static_cast<PerformanceProfileRuntime::PerfomanceProfiles>(manager->GetActualProfileIndex());
    // An empty profile list means no warm-up at all.
    if (std::find(warmUpProfiles.begin(), warmUpProfiles.end(), profile) == warmUpProfiles.end()) return;
    // The compile can stall a frame, which the checker would otherwise count.
    manager->PausePerformanceChecker(true);
    collection->WarmUp();
    manager->PausePerformanceChecker(false);
}
