/*
 * Tests the feature once, at start, and creates the panel without a parent when none is set.
 */
#include "reporting/devtools/DebugDailyChecker.h"

#include "frame/ManagerDebug.h"
#include "platform/engine.h"

void DebugDailyChecker::Start()
{
    if (!ManagerDebug::IsDebugModuleActived(DebugFeatures::Daily)) return;
    InstantiateParams params;
    params.parent = parentInstantitate ? &parentInstantitate->transform() : nullptr;
    engine().Instantiate("DebugDailyRewards", params);
}
