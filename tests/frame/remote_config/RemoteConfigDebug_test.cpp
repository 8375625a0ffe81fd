// The debug switches of a developer build that steer the remote configuration: the local set always
// (ForceLocalConfig), a fetch that never takes the cache (ForceCacheExpiration), and the developer watermark
// with the log window (LogWindow).
#include "RemoteConfigStartup.h"
#include "frame/BuildFlavour.h"

TEST_F(RemoteConfigStartup, DebugSwitchesForceTheLocalSetAFreshFetchAndTheWatermark)
{
    ASSERT_TRUE(IsDeveloperBuild());
    RegisterPersistentManagers(engine());
    ManagerDebug::ActiveDebugModuleRuntime(DebugFeatures::ForceLocalConfig);
    ManagerDebug::ActiveDebugModuleRuntime(DebugFeatures::ForceCacheExpiration);
    ManagerDebug::ActiveDebugModuleRuntime(DebugFeatures::LogWindow);
    UseScripted(Values{{"remote_config_version", "13"}});

    RemoteConfig& config = StartRemoteConfig();
    EXPECT_TRUE(config.isDeveloperWatermarkShown);
    ASSERT_EQ(config.transform().childCount(), 1);
    FirebaseRemoteConfig& fetcher = StartFetcher();
    game->frames(60);

    EXPECT_EQ(service.expiries, (std::vector<double>{0.0}));
    EXPECT_EQ(fetcher.pluginState(), PluginState::READY) << "fetched, then refused by the switch";
    EXPECT_EQ(config.finalData, RemoteConfig::FinalData::Local);
    EXPECT_EQ(config.dataVersion, 12);
    EXPECT_EQ(LogCount("RemoteConfig: Default json input file DEBUG: FORCELOCAL 12"), 2u) << "the start's load too";
}
