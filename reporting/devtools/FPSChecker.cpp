/*
 * Spawns the frame-rate counter at start when it is wanted, looking for an existing FPSDrawer
 * first so that a surviving counter is not doubled.
 */
#include "reporting/devtools/FPSChecker.h"

#include "frame/BuildFlavour.h"
#include "frame/ManagerDebug.h"
#include "platform/engine.h"
#include "reporting/devtools/FPSDrawer.h"

void FPSChecker::Start()
{
    const bool wanted = ManagerDebug::IsDebugModuleActived(DebugFeatures::FPS) || (forceFPS && IsDeveloperBuild());
    if (!wanted || engine().FindObjectOfType<FPSDrawer>()) return;
    engine().Instantiate("FPSCounter");
}
