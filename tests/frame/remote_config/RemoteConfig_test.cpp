// The configuration in use: the local set first, a fetched set by its version, and the dispatch of
// RemoteConfigReaded one handler per frame, newest first.
#include "RemoteConfigStartup.h"

namespace {
using FinalData = RemoteConfig::FinalData;

// Records which handler ran in which frame, so that a test can check both the order and the
// spacing of a dispatch. The handlers keep a pointer to this object, so it must stay in place for
// as long as a dispatch can reach them.
struct Calls {
    std::vector<std::pair<std::string, std::int64_t>> made;   // handler name, frame
    void Subscribe(RemoteConfigStartup& test, const std::string& name, bool throws = false)
    {
        // While nothing has been called yet, the sum is the number of earlier subscriptions: A, B
        // and C get 0, 1 and 2, and so three distinct keys under one owner.
        RemoteConfig::RemoteConfigReaded.Add(EventKey::Explicit(this, made.size() + names.size()), [this, &test, name, throws] {
            // Recorded before the throw, so a failing handler still appears in the order.
            made.emplace_back(name, test.engine().time().frameCount());
            if (throws) throw std::runtime_error("handler " + name + " failed");
        });
        names.push_back(name);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> order;
        for (const auto& call : made) order.push_back(call.first);
        return order;
    }
    std::vector<std::string> names;
};
}  // namespace

TEST_F(RemoteConfigStartup, TheLocalSetIsUsedFirstAndAFetchedSetByItsVersion)
{
    int ended = 0;
    int initializedEvents = 0;
    int readEvents = 0;
    RemoteConfig::Analytics_EndConfig.Add(EventKey::Explicit(this), [&ended] { ++ended; });
    RemoteConfig::RemoteConfigInitialized.Add(EventKey::Explicit(this), [&initializedEvents] { ++initializedEvents; });
    // Subscribed before Initialize, so a dispatch by the first load would be counted.
    RemoteConfig::RemoteConfigReaded.Add(EventKey::Explicit(this), [&readEvents] { ++readEvents; });
    RemoteConfig& config = game->Spawn<RemoteConfig>();
    EXPECT_TRUE(config.CoppaDependency());
    // The local set is loaded inside this call, but the start completes only a frame later. The
    // checks before the next frame therefore see data in use on a component that is not yet
    // initialized.
    config.Initialize(nullptr);

    EXPECT_EQ(LastKey("RemoteConfig_State"), "Initializing");
    ASSERT_NE(config.localData, nullptr);
    EXPECT_EQ(config.inGameData, config.localData);
    EXPECT_EQ(config.finalData, FinalData::Local);
    EXPECT_EQ(config.dataVersion, 12);
    EXPECT_EQ(LogCount("RemoteConfig: Fetch failed, Using json input file"), 1u);
    EXPECT_EQ(RemoteConfigClockLink::timeServers, config.localData->remoteParams.time_servers);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(readEvents, 0) << "the first load dispatches nothing";
    EXPECT_FALSE(config.isRemoteConfigReaded);
    EXPECT_FALSE(config.initialized());
    EXPECT_FALSE(config.CanInitialize()) << "a start is under way";
    game->frames(1);
    EXPECT_TRUE(config.initialized());
    EXPECT_EQ(config.pluginState(), PluginState::READY);
    EXPECT_EQ(LastKey("RemoteConfig_State"), "Initialized");
    EXPECT_EQ(initializedEvents, 1);

    // The local version is 12. An equal or newer fetched version is used (12, 13), an older one is
    // not (11), and a failed fetch falls back to the local set even when its version is newer (13
    // with ok false).
    struct Case {
        int version;
        bool ok;
        FinalData expected;
        const char* warning;
    };
    const Case cases[] = {
        {12, true, FinalData::RemoteOrCache, "RemoteConfig: Using cache or remote 12"},
        {13, true, FinalData::RemoteOrCache, "RemoteConfig: Using cache or remote 13"},
        {11, true, FinalData::Local,
         "RemoteConfig: Default json input file is newer than Fetched value. Using LOCAL json input file 12"},
        {13, false, FinalData::Local, "RemoteConfig: Fetch failed, Using json input file"},
    };
    int loads = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        // The first load has already logged the failure message once, so each case compares with
        // the count before it.
        const std::size_t warnings = LogCount(c.warning);
        std::shared_ptr<RemoteData> fetched = config.localData->Clone();
        ASSERT_NE(fetched, config.localData) << "a fresh set, not the local one";
        fetched->remoteParams.remote_config_version = c.version;
        // Differs from the local list, so the clock's servers show which of the two sets was
        // handed on.
        fetched->remoteParams.time_servers = {"http://127.0.0.1:1/time"};
        config.LoadData(fetched, c.ok);
        ++loads;
        const bool used = c.expected == FinalData::RemoteOrCache;
        EXPECT_EQ(config.finalData, c.expected);
        // Compares pointers: the very set that was passed in has to be in use, not a copy with
        // equal values.
        EXPECT_EQ(config.inGameData, used ? fetched : config.localData);
        EXPECT_EQ(config.dataVersion, used ? c.version : 12);
        // Follows the flag passed in, not the choice of set: version 11 counts as a successful
        // read although the local set is used.
        EXPECT_EQ(config.successfullReaded(), c.ok);
        EXPECT_EQ(LogCount(c.warning), warnings + 1);
        EXPECT_EQ(RemoteConfigClockLink::timeServers, config.inGameData->remoteParams.time_servers);
        EXPECT_TRUE(config.isRemoteConfigReaded);
        // The first load counts as well, so after the fourth case the total is 5.
        EXPECT_EQ(ended, 1 + loads);
        // Handlers run one per frame, and a new load restarts the dispatch. The frames let this
        // one finish first, otherwise the next case could cut it off before it reaches this test's
        // handler.
        game->frames(30);
        EXPECT_EQ(readEvents, loads) << "every later load dispatches, a failed fetch's too";
    }
    EXPECT_EQ(initializedEvents, 1);
}

TEST_F(RemoteConfigStartup, TheDeveloperWatermarkIsCreatedOnceUnderTheConfiguration)
{
    RegisterPersistentManagers(engine());
    RemoteConfig& config = StartRemoteConfig();
    EXPECT_FALSE(config.isDeveloperWatermarkShown) << "LogWindow is off";
    // The second call must find the watermark already there: one child is expected below, not two.
    config.InstantiateEscarabajo();
    config.InstantiateEscarabajo();
    EXPECT_TRUE(config.isDeveloperWatermarkShown);
    ASSERT_EQ(config.transform().childCount(), 1);
    EXPECT_EQ(config.transform().GetChild(0)->gameObject().name(), std::string(RemoteConfig::kDeveloperWatermark).append("(Clone)"));
}

// Handlers A, B, C subscribed in that order, the configuration handed over by the fetcher: C, B, A one per
// frame, then AllCallbacksCalled, which completes the fetcher's start. A handler that throws is reported and
// the next one still runs.
class HandlerOrder : public RemoteConfigStartup, public ::testing::WithParamInterface<bool> {};

TEST_P(HandlerOrder, NewestFirstOnePerFrameThenAllCallbacksCalled)
{
    const bool bThrows = GetParam();
    // Version 12 equals the local one, which is just enough for the fetched set to be used.
    UseScripted(Values{{"remote_config_version", "12"}});
    RemoteConfig& config = StartRemoteConfig();
    // Counted after the start, because reading the local set subscribes handlers of its own. They
    // are older than A and so run after it.
    const std::size_t olderHandlers = RemoteConfig::RemoteConfigReaded.Count();
    Calls calls;
    calls.Subscribe(*this, "A");
    calls.Subscribe(*this, "B", bThrows);
    calls.Subscribe(*this, "C");
    std::vector<std::int64_t> allCalledAt;
    RemoteConfig::AllCallbacksCalled.Add(EventKey::Explicit(this),
                                         [&] { allCalledAt.push_back(engine().time().frameCount()); });

    FirebaseRemoteConfig& fetcher = StartFetcher();
    // The scripted source needs no network, so frames without real pauses are enough for the fetch
    // and the whole dispatch.
    game->frames(120);

    ASSERT_EQ(calls.Names(), (std::vector<std::string>{"C", "B", "A"}));
    const std::int64_t first = calls.made[0].second;
    EXPECT_EQ(calls.made[1].second, first + 1);
    EXPECT_EQ(calls.made[2].second, first + 2);
    ASSERT_EQ(allCalledAt.size(), 1u);
    // With two older handlers and C in frame 10, B runs in 11, A in 12, the older ones in 13 and
    // 14, and the event follows in 15, which is 10 + 3 + 2.
    EXPECT_EQ(allCalledAt[0], first + 3 + static_cast<std::int64_t>(olderHandlers))
        << "after the handlers subscribed before A, one per frame";
    EXPECT_TRUE(fetcher.initialized());
    EXPECT_EQ(fetcher.pluginState(), PluginState::READY);
    EXPECT_EQ(config.finalData, FinalData::RemoteOrCache);
    EXPECT_FALSE(config.isDispatching());
    // The frame numbers checked above are the same in both variants, so a throw costs no extra
    // frame; it only adds one non-fatal report and a log line.
    EXPECT_EQ(CountReports("nonfatal"), bThrows ? 1u : 0u);
    EXPECT_EQ(engine().log().Contains("RemoteConfig: a RemoteConfigReaded handler failed: handler B failed"), bThrows);
}

INSTANTIATE_TEST_SUITE_P(RemoteConfig, HandlerOrder, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "BThrows" : "AllSucceed"; });

TEST_F(RemoteConfigStartup, ASecondLoadRestartsTheDispatchAndAPauseHoldsIt)
{
    RemoteConfig& config = StartRemoteConfig();
    // Read before the handlers subscribe: reading a set subscribes its own handlers, which would come first.
    std::vector<std::shared_ptr<RemoteData>> sets{config.localData->Clone(), config.localData->Clone(),
                                                  config.localData->Clone()};
    Calls calls;
    calls.Subscribe(*this, "A");
    calls.Subscribe(*this, "B");
    calls.Subscribe(*this, "C");
    int allCalled = 0;
    RemoteConfig::AllCallbacksCalled.Add(EventKey::Explicit(this), [&allCalled] { ++allCalled; });

    // C runs inside this call and B in the next frame. The second load then starts again at C,
    // which leaves A of the first dispatch without a call.
    config.LoadData(sets[0], true);
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"C"})) << "the first handler runs in the frame of the load";
    game->frames(1);
    config.LoadData(sets[1], true);
    game->frames(30);
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"C", "B", "C", "B", "A"})) << "A of the first dispatch is skipped";
    EXPECT_EQ(allCalled, 1) << "only for the dispatch that ran to its end";

    calls.made.clear();
    config.ApplicationPause();
    // Loading during the pause is allowed: the dispatch is kept, and its first handler waits for
    // the resume.
    config.LoadData(sets[2], true);
    game->frames(5);
    EXPECT_TRUE(calls.made.empty());
    config.ApplicationResume();
    game->frames(1);
    ASSERT_EQ(calls.Names(), (std::vector<std::string>{"C"}));
    EXPECT_EQ(calls.made[0].second, engine().time().frameCount()) << "in the frame the pause ends";
    game->frames(30);
    // The paused dispatch also ran to its end, which adds the second call; the interrupted one
    // never counted.
    EXPECT_EQ(allCalled, 2);
}

TEST(RemoteConfigDevice, OnlyTheVersionTextZeroZeroZeroMarksADeveloperDevice)
{
    const std::pair<const char*, RemoteConfig::DeviceType> cases[] = {
        {"0.0.0", RemoteConfig::DeviceType::developer},
        {"0.0.0.1", RemoteConfig::DeviceType::client},
        {"0.0.01", RemoteConfig::DeviceType::client},
        {"1.4.2", RemoteConfig::DeviceType::client},
    };
    for (const auto& [version, expected] : cases) {
        // The version text is an engine setting, so each case needs an engine of its own.
        EngineSettings settings = EngineHarness::DefaultSettings({});
        settings.versionText = version;
        EngineHarness harness(settings);
        // Declared after the harness and so destroyed before it: the host never outlives the
        // engine it points to. The shutdown below still runs with the host in place.
        const GameHostScope host(GameHostParts{.engine = &harness.engine()});
        RemoteConfig& config = harness.Spawn<RemoteConfig>();
        config.Initialize(nullptr);
        EXPECT_EQ(config.device_type, expected) << version;
        harness.engine().Shutdown();
    }
}
