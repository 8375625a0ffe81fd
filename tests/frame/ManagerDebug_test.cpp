// Built twice: against the release flavour and against the developer flavour (EXPECT_DEVELOPER_FLAVOUR).
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "frame/BuildFlavour.h"
#include "frame/ManagerDebug.h"
#include "reporting/devtools/ZAV_IngameLog.h"

namespace {
#ifdef EXPECT_DEVELOPER_FLAVOUR
// Expected results are compared with this constant, so one test body holds for both builds: a
// feature that was switched on must read true here and false in the release flavour.
constexpr bool kDeveloper = true;
#else
constexpr bool kDeveloper = false;
#endif

struct Switchboard : ::testing::Test {
    GameHarness engine;
    ManagerDebug* manager = nullptr;

    void SetUp() override
    {
        // Registered before any Initialize call, since the log window is made from the template of
        // this name, and the tests look for the ZAV_IngameLog on its root.
        engine->RegisterTemplate("DebugZAV_Log", [](GameObject& root) { root.AddComponent<ZAV_IngameLog>(); });
        manager = &engine.Spawn<ManagerDebug>();
        manager->so.debugFeaturesActives = {DebugFeatures::FullUnlock, DebugFeatures::LogWindow};
    }
};
}  // namespace

TEST_F(Switchboard, FeaturesCountOnlyInADeveloperBuild)
{
    EXPECT_EQ(IsDeveloperBuild(), kDeveloper);
    bool called = false;
    manager->Initialize([&called] { called = true; });
    // Daily is not in the fixture's feature list, so only this run-time switch can turn it on.
    ManagerDebug::ActiveDebugModuleRuntime(DebugFeatures::Daily);
    EXPECT_TRUE(called);
    EXPECT_EQ(manager->pluginState(), PluginState::READY);
    EXPECT_EQ(ManagerDebug::IsDebugModuleActived(DebugFeatures::FullUnlock), kDeveloper);
    EXPECT_EQ(ManagerDebug::IsDebugModuleActived(DebugFeatures::LogWindow), kDeveloper);
    EXPECT_EQ(ManagerDebug::IsDebugModuleActived(DebugFeatures::Daily), kDeveloper);
    EXPECT_EQ(ManagerDebug::IsDebugModuleActivedRuntime(DebugFeatures::Daily), kDeveloper);
    // FPS is neither listed nor switched on, so it reads off even in a developer build.
    EXPECT_FALSE(ManagerDebug::IsDebugModuleActived(DebugFeatures::FPS));
    EXPECT_EQ(engine->FindObjectOfType<ZAV_IngameLog>() != nullptr, kDeveloper);
}

TEST_F(Switchboard, BuildFeaturesStayOnAndRuntimeSwitchesAreASet)
{
    manager->Initialize(nullptr);
    ManagerDebug::ActiveDebugModuleRuntime(DebugFeatures::Coordinates);
    ManagerDebug::ActiveDebugModuleRuntime(DebugFeatures::Coordinates);
    ManagerDebug::DisableDebugModuleRuntime(DebugFeatures::Coordinates);
    // One removal undoes both additions. A counter would have gone 1, 2, 1 and left the feature
    // on.
    EXPECT_FALSE(ManagerDebug::IsDebugModuleActived(DebugFeatures::Coordinates));
    ManagerDebug::DisableDebugModuleRuntime(DebugFeatures::FullUnlock);
    ManagerDebug::DisableAllDebugModuleRuntime();
    // Neither disabling call touches the list set in SetUp, so FullUnlock keeps its build value.
    EXPECT_EQ(ManagerDebug::IsDebugModuleActived(DebugFeatures::FullUnlock), kDeveloper);
}

TEST_F(Switchboard, AnExistingLogWindowIsNotCreatedTwice)
{
    engine->Instantiate("DebugZAV_Log");
    manager->Initialize(nullptr);
    // In release the one window is the test's own; in a developer build a second would mean that
    // Initialize ignored the existing one.
    EXPECT_EQ(engine->FindObjectsOfType<ZAV_IngameLog>().size(), 1u);
}
