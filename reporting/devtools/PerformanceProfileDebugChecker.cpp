/*
 * Spawns two developer displays at start, each under its own feature switch and only if none
 * exists yet. The checks are independent and run once, so a feature switched on later has no
 * effect until another checker starts.
 */
#include "reporting/devtools/PerformanceProfileDebugChecker.h"

#include "frame/ManagerDebug.h"
#include "platform/engine.h"
#include "reporting/devtools/PerformanceDebugModule.h"
#include "reporting/devtools/PerformanceProfileDebug.h"

void PerformanceProfileDebugChecker::Start()
{
    Engine& host = engine();
    if (ManagerDebug::IsDebugModuleActived(DebugFeatures::PerformanceProfiles) && !host.FindObjectOfType<PerformanceProfileDebug>()) {
        host.Instantiate("PerformanceProfileDebug");
    }
    if (ManagerDebug::IsDebugModuleActived(DebugFeatures::PerformanceTests) && !host.FindObjectOfType<PerformanceDebugModule>()) {
        host.Instantiate("PerformanceModuleDebug");
    }
}
