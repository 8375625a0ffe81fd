/*
 * Keeps two static sets of features, one from the build data and one switched at run time, and
 * answers queries from both. Initialize fills the build set, then creates the debug objects for
 * features that are on and reports READY. Run-time switches set before Initialize are kept and
 * count towards which objects are created.
 */
#include "frame/ManagerDebug.h"

#include <algorithm>
#include <array>

#include "frame/BuildFlavour.h"
#include "frame/GameHost.h"

namespace {
struct DebugObject {
    DebugFeatures feature;
    const char* resource;
    const char* existingKind;   // a component of this type already there means the object exists
};

// The resource is what gets instantiated, existingKind what is searched for, and they can differ:
// "DebugZAV_Log" is looked for as "ZAV_IngameLog".
constexpr std::array<DebugObject, 6> kDebugObjects{{
    {DebugFeatures::RuntimeInspector, "ZAV_RuntimeInspector", "ZAV_RuntimeInspector"},
    {DebugFeatures::LogWindow, "DebugZAV_Log", "ZAV_IngameLog"},
    {DebugFeatures::Ads, "DebugAds", "DebugAds"},
    {DebugFeatures::MemoryDiag, "DebugMemory", "DebugMemory"},
    {DebugFeatures::ErrorGenerator, "DebugErrorGenerator", "DebugErrorGenerator"},
    {DebugFeatures::TestSuite, "DebugTestSuite", "AdsTestSuite"},
}};

bool KindExists(Engine& engine, std::string_view kind)
{
    bool found = false;
    engine.VisitLive(true, [&](const GameObject& object) {
        for (const auto& component : object.GetAllComponents()) {
            // A component about to be destroyed does not count, so its object can be created anew.
            if (!component->isPendingDestroy() && component->TypeName() == kind) found = true;
        }
        return !found;
    });
    return found;
}
}  // namespace

bool ManagerDebug::IsDebugModuleActived(DebugFeatures feature)
{
    if (!IsDeveloperBuild()) return false;
    return buildModules.contains(feature) || runtimeModules.contains(feature);
}

bool ManagerDebug::IsDebugModuleActivedRuntime(DebugFeatures feature)
{
    return IsDeveloperBuild() && runtimeModules.contains(feature);
}

void ManagerDebug::ActiveDebugModuleRuntime(DebugFeatures feature)
{
    if (!IsDeveloperBuild()) return;
    runtimeModules.insert(feature);
}

void ManagerDebug::DisableDebugModuleRuntime(DebugFeatures feature)
{
    // Only the run-time switch goes; a feature the build enables stays on.
    runtimeModules.erase(feature);
}

void ManagerDebug::DisableAllDebugModuleRuntime()
{
    runtimeModules.clear();
}

void ManagerDebug::ResetForNewRun()
{
    debugFeatures = {};
    buildModules.clear();
    runtimeModules.clear();
    DebugOffsetTime = {};
}

void ManagerDebug::Initialize(std::function<void()> onInitialize)
{
    debugFeatures = so;
    buildModules = std::set<DebugFeatures>(so.debugFeaturesActives.begin(), so.debugFeaturesActives.end());
    // Needs buildModules filled, as CreateDebugObjects asks IsDebugModuleActived.
    if (IsDeveloperBuild()) CreateDebugObjects();
    FinishInitialize(PluginState::READY, std::move(onInitialize));
}

void ManagerDebug::CreateDebugObjects()
{
    Engine& host = engine();
    for (const DebugObject& entry : kDebugObjects) {
        // An object already in place is left alone rather than doubled.
        if (!IsDebugModuleActived(entry.feature) || KindExists(host, entry.existingKind)) continue;
        host.Instantiate(entry.resource);
    }
}
