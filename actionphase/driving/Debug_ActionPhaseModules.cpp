/*
 * Walks a fixed table of feature and resource pairs once at Start and instantiates the resource of
 * each active feature.
 */
#include "actionphase/driving/Debug_ActionPhaseModules.h"

#include <array>
#include <utility>

#include "frame/ManagerDebug.h"
#include "platform/engine.h"

namespace {
// Keep the array size equal to the number of rows: a spare element would hold a null resource
// name.
constexpr std::array<std::pair<DebugFeatures, const char*>, 4> kButtons{{
    {DebugFeatures::SkipBeacons, "SkipBeaconsZoneButton"},
    {DebugFeatures::DayNight, "DayNightButton"},
    {DebugFeatures::TestDrive, "TestDriveButton"},
    {DebugFeatures::CarsInActionPhase, "ChangeCarsInActionPhase"},
}};
}  // namespace

void Debug_ActionPhaseModules::Start()
{
    for (const auto& [feature, resource] : kButtons) {
        if (ManagerDebug::IsDebugModuleActived(feature)) engine().Instantiate(resource);
    }
}
