// The start-up fetcher's state machine against a scripted service: the normal run, the cache expiry, failed
// fetches, refused defaults and start-up time-outs. Every path ends with the start completed.
#include "RemoteConfigStartup.h"

namespace {
using State = FirebaseRemoteConfig::InnerState;
using FinalData = RemoteConfig::FinalData;
constexpr double kHour = 3600.0;

// Used where only the passing through a state matters and not the full sequence.
bool HasState(const std::vector<State>& states, State wanted)
{
    return std::find(states.begin(), states.end(), wanted) != states.end();
}
}  // namespace

TEST_F(RemoteConfigStartup, AFetchedSetIsReadHandedOverAndChosenByItsVersion)
{
    struct Case {
        const char* version;
        FinalData expected;
        int dataVersion;
    };
    // The local set has version 12. Versions 13 and 12 are therefore taken, while 11 is refused:
    // the data version then stays 12 and the reward is the local one instead of 400.
    for (const Case& c : {Case{"13", FinalData::RemoteOrCache, 13}, Case{"12", FinalData::RemoteOrCache, 12},
                          Case{"11", FinalData::Local, 12}}) {
        SCOPED_TRACE(c.version);
        // Each case is a run of its own, so the states, expiries and call counts checked below
        // belong to one case.
        NextRun();
        UseScripted(Values{{"remote_config_version", c.version}, {"currency_reward", "400"}});
        // Recording starts before the fetcher does, otherwise the first NotReady would be missing
        // from the list.
        RecordStates();
        // The configuration has to be started first, because the fetcher builds its defaults from
        // the local set loaded here.
        RemoteConfig& config = StartRemoteConfig();
        FirebaseRemoteConfig& fetcher = StartFetcher();
        EXPECT_EQ(fetcher.pluginState(), PluginState::INITIALIZING);
        EXPECT_EQ(fetcher.defaults.size(), 35u) << "built from the local set";
        EXPECT_EQ(fetcher.defaults.at("remote_config_version"), "12");
        game->frames(4);
        EXPECT_EQ(fetcher.CurrentState(), State::NotReady) << "the machine acts every 5th frame";
        game->frames(1);
        EXPECT_EQ(fetcher.CurrentState(), State::Accessing);
        // At one step per poll, the five steps left after Accessing take 25 frames; 60 leave room
        // for the service to answer.
        game->frames(60);

        EXPECT_EQ(states, (std::vector<State>{State::NotReady, State::Accessing, State::ReadyToFetch, State::Fetching,
                                              State::Fetched, State::HandledFetched, State::None}));
        // initialized() says that the start is over, and pluginState() how it ended. A set refused
        // for its version still counts as a good fetch.
        EXPECT_TRUE(fetcher.initialized());
        EXPECT_EQ(fetcher.pluginState(), PluginState::READY) << "also when the set is refused for its version";
        EXPECT_EQ(config.finalData, c.expected);
        EXPECT_EQ(config.dataVersion, c.dataVersion);
        const float localReward = config.localData->remoteParams.currency_reward;
        EXPECT_EQ(config.inGameData->remoteParams.currency_reward, c.expected == FinalData::Local ? localReward : 400.0f);
        // One entry of 43200 seconds: the fetcher asked once, with the online expiry.
        EXPECT_EQ(service.expiries, (std::vector<double>{12 * kHour}));
        EXPECT_EQ(service.setDefaultsCalls, 1);
    }
}

// An update or the forcing switch outweighs the connection: offline and upgrading gives 0, not
// 2400 hours. The function answers in seconds, so 2400 hours are 8640000.
TEST(FirebaseRemoteConfigCache, ExpiryIs12HoursOnline2400OfflineAnd0AfterAnUpdateOrWhenForced)
{
    struct Case {
        bool online, upgrading, forced;
        double hours;
    };
    const Case cases[] = {
        {true, false, false, 12}, {false, false, false, 2400}, {true, true, false, 0},
        {false, true, false, 0},  {true, false, true, 0},      {false, false, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirebaseRemoteConfig::CacheExpirationSeconds(c.online, c.upgrading, c.forced), c.hours * kHour)
            << c.online << c.upgrading << c.forced;
    }
}

// Offline, a configuration fetched 100 hours ago is still accepted as fetched; online it is too old, and the
// service (out of reach here) is asked.
TEST_F(RemoteConfigStartup, OfflineTheCachedConfigurationIsUsedAsFetched)
{
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        NextRun();
        std::int64_t now = 1'700'000'000;
        // The clock reads the local variable by reference, so raising it later ages the cache file
        // without any waiting.
        const RemoteConfigSettings settings{dataDir + "/remote_config_cache.json", [&now] { return now; }};
        // The file would otherwise survive from the round before and stand in for the fetch made
        // here.
        std::filesystem::remove(settings.cacheFile);
        UseScripted(Values{{"remote_config_version", "13"}}, settings);
        // The earlier run is played on the inner client directly, so that the expiry checked below
        // is the one the fetcher asked for.
        service.inner->Fetch(0, {});
        game->frames(1);
        service.inner->Activate({});
        game->frames(1);
        // 100 hours lie between the two limits: too old for the 12 hours used online, fresh enough
        // for the 2400 used offline.
        now += 100 * 3600;
        UseScripted(std::nullopt, settings);   // a new run: the cache file only, the service gives no answer
        // This flag alone differs between the rounds; it decides which expiry the fetcher picks.
        RemoteConfigClockLink::lastKnownOnline = online;

        RemoteConfig& config = StartRemoteConfig();
        FirebaseRemoteConfig& fetcher = StartFetcher();
        game->frames(80);
        ASSERT_EQ(service.expiries.size(), 1u);
        EXPECT_EQ(service.expiries[0], (online ? 12 : 2400) * kHour);
        EXPECT_TRUE(fetcher.initialized());
        // Online the cache is too old and no answer comes, so the local version 12 is used.
        // Offline the cached version 13 is newer than the local one and wins.
        EXPECT_EQ(config.finalData, online ? FinalData::Local : FinalData::RemoteOrCache);
        EXPECT_EQ(config.dataVersion, online ? 12 : 13);
    }
}

// Failure, throttled and pending all hand the local set over once and end fetching for the run.
TEST_F(RemoteConfigStartup, AFailedFetchHandsTheLocalSetOverAndFetchesNoMore)
{
    struct Case {
        const char* name;
        std::optional<RemoteConfigReply> reply;
        // Pending is a status and not a reply, so that case queues a good template and has the
        // service report Pending over it. Where this is empty, the status follows from the reply
        // itself.
        std::optional<RemoteConfigFetchStatus> reported;
        State failure;
    };
    const Case cases[] = {
        {"error", Failure(RemoteConfigFailureReason::Error), std::nullopt, State::FailedToFetch},
        {"throttled", Failure(RemoteConfigFailureReason::Throttled), std::nullopt, State::FailedToFetchThrottled},
        {"pending", Template({{"remote_config_version", "13"}}), RemoteConfigFetchStatus::Pending, State::PendingFetch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextRun();
        UseScripted().Queue(*c.reply);
        service.reportStatus = c.reported;
        RecordStates();
        RemoteConfig& config = StartRemoteConfig();
        FirebaseRemoteConfig& fetcher = StartFetcher();
        game->frames(60);
        // All three failures share the way in and the way out; only the fifth state names the
        // cause.
        const std::vector<State> expected{State::NotReady, State::Accessing, State::ReadyToFetch, State::Fetching,
                                          c.failure, State::FetchCooldown, State::FetchTiemout};
        EXPECT_EQ(states, expected);
        EXPECT_TRUE(fetcher.initialized());
        // The start is completed, so the runner can go on, but the plugin state records that no
        // fetch succeeded.
        EXPECT_EQ(fetcher.pluginState(), PluginState::NOT_INITIALIZED);
        EXPECT_TRUE(config.isRemoteConfigReaded);
        EXPECT_EQ(config.finalData, FinalData::Local);
        // Another minute of play must add neither a fetch nor a change of state.
        game->seconds(60.0);
        EXPECT_EQ(service.expiries.size(), 1u) << "nothing is fetched again during the run";
        EXPECT_EQ(fetcher.CurrentState(), State::FetchTiemout);
    }
}

// Set-defaults refused six times: retries after 1, 2, 4, 8 and 15 s, then the local set is handed over and
// the start completes. Refused twice: the third try goes on to fetch.
TEST_F(RemoteConfigStartup, RefusedDefaultsAreRetriedThenTheLocalSetIsHandedOver)
{
    UseScripted(Values{{"remote_config_version", "13"}});
    // The number of calls to refuse before one is accepted. Six uses up the first attempt and all
    // five retries.
    service.refuseSetDefaults = 6;
    RemoteConfig& config = StartRemoteConfig();
    FirebaseRemoteConfig& fetcher = StartFetcher();
    // The five waits add up to 1 + 2 + 4 + 8 + 15 = 30 s; the rest covers the polls that notice
    // each lapse.
    game->seconds(45.0);

    ASSERT_EQ(service.setDefaultsCalls, 6);
    const double lapses[] = {1, 2, 4, 8, 15};
    // Six calls leave five gaps to compare. A retry happens at a poll and not at the exact moment
    // of the lapse, so each gap is a little longer than its wait.
    for (std::size_t i = 0; i < 5; ++i) {
        const double gap = service.setDefaultsTimes[i + 1] - service.setDefaultsTimes[i];
        EXPECT_GT(gap, lapses[i]) << i;
        EXPECT_LT(gap, lapses[i] + 0.2) << "within two polls of the lapse: " << i;
    }
    // Every refusal leaves one breadcrumb, the last one included.
    std::size_t failures = 0;
    for (const std::string& crumb : Breadcrumbs()) {
        failures += crumb.starts_with("Error Firebase Failure\ncontext\tRemote config singleton not ready\n"
                                      "message\tthe service is not ready") ? 1 : 0;
    }
    EXPECT_EQ(failures, 6u);
    EXPECT_EQ(fetcher.CurrentState(), State::None);
    EXPECT_TRUE(fetcher.initialized()) << "the start completes";
    EXPECT_EQ(fetcher.pluginState(), PluginState::NOT_INITIALIZED);
    EXPECT_TRUE(fetcher.firebaseInitFail);
    EXPECT_TRUE(config.isRemoteConfigReaded);
    EXPECT_EQ(config.finalData, FinalData::Local);
    // The machine never gets as far as a fetch, because the defaults must be accepted first.
    EXPECT_TRUE(service.expiries.empty());

    NextRun();
    UseScripted(Values{{"remote_config_version", "13"}});
    service.refuseSetDefaults = 2;
    RemoteConfig& second = StartRemoteConfig();
    FirebaseRemoteConfig& retried = StartFetcher();
    // Two refusals cost 1 + 2 = 3 s of waiting, which leaves about 3 s for the fetch and the
    // hand-over.
    game->seconds(6.0);
    EXPECT_EQ(service.setDefaultsCalls, 3);
    EXPECT_EQ(retried.pluginState(), PluginState::READY);
    EXPECT_EQ(second.finalData, FinalData::RemoteOrCache);
}

TEST_F(RemoteConfigStartup, WithoutAReadyCrashReporterTheLocalSetIsHandedOverAtOnce)
{
    UseScripted(Values{{"remote_config_version", "13"}});
    RecordStates();
    RemoteConfig& config = StartRemoteConfig();
    // The false argument starts the fetcher without a ready crash reporter. No frame runs before
    // the next two checks, so the hand-over must have happened within this call.
    FirebaseRemoteConfig& fetcher = StartFetcher(false);
    EXPECT_TRUE(config.isRemoteConfigReaded) << "handed over inside Initialize";
    EXPECT_EQ(config.finalData, FinalData::Local);
    // Thirty frames are six polls, enough for a running machine to show a first state.
    game->frames(30);
    EXPECT_TRUE(states.empty()) << "the machine never leaves None";
    EXPECT_TRUE(fetcher.initialized());
    EXPECT_EQ(fetcher.pluginState(), PluginState::NOT_INITIALIZED);
    EXPECT_EQ(service.setDefaultsCalls, 0);
}

// A start-up time-out with no routine left to act hands the local set over directly; one for another service
// is ignored, and so is a second one.
TEST_F(RemoteConfigStartup, AStartUpTimeOutWithNoRoutineHandsTheLocalSetOverDirectly)
{
    UseScripted(Values{{"remote_config_version", "13"}});
    RemoteConfig& config = StartRemoteConfig();
    FirebaseRemoteConfig& fetcher = StartFetcher();
    // With the routines stopped nothing polls any more, so whatever follows is done by the
    // time-out handler itself.
    fetcher.StopAllRoutines();
    // The event carries the type of the service that timed out, and the fetcher reacts only to its
    // own.
    InitializationController::ManagerTimeOut.Raise(std::type_index(typeid(RemoteConfig)));
    EXPECT_FALSE(config.isRemoteConfigReaded);
    InitializationController::ManagerTimeOut.Raise(std::type_index(typeid(FirebaseRemoteConfig)));
    EXPECT_TRUE(config.isRemoteConfigReaded);
    EXPECT_EQ(config.finalData, FinalData::Local);
    EXPECT_EQ(fetcher.CurrentState(), State::InitializeTimeout);
    EXPECT_TRUE(engine().log().Contains("FirebaseRemoteConfig InitializeTimeOut"));
    game->frames(30);
    EXPECT_TRUE(fetcher.initialized());
    EXPECT_EQ(fetcher.pluginState(), PluginState::NOT_INITIALIZED);
    EXPECT_FALSE(InitializationController::ManagerTimeOut.HasListeners()) << "unsubscribed";
}

TEST_F(RemoteConfigStartup, AValueOfTheWrongTypeFallsBackToTheLocalValueOfItsKeyAlone)
{
    // The popups value is cut off in the middle of its JSON, while the store and the reward are
    // sound. They must still be read after the broken key.
    UseScripted(Values{{"remote_config_version", "12"},
                       {"abtest_popups", R"({"popups": [{"pop_up_id": "rate_us"}, )"},
                       {"abtest_store", R"({"enable_soft_video": false, "soft_packs": []})"},
                       {"currency_reward", "400"}});
    RemoteConfig& config = StartRemoteConfig();
    FirebaseRemoteConfig& fetcher = StartFetcher();
    game->frames(60);
    ASSERT_TRUE(fetcher.initialized());
    EXPECT_EQ(fetcher.pluginState(), PluginState::READY) << "still a successful fetch";
    ASSERT_EQ(config.finalData, FinalData::RemoteOrCache);
    const RemoteData& used = *config.inGameData;
    EXPECT_EQ(used.abtest_popups.popupBehaviours.size(), config.localData->abtest_popups.popupBehaviours.size());
    EXPECT_FALSE(used.abtest_store.enable_soft_video) << "read after the broken key";
    EXPECT_TRUE(used.abtest_store.soft_packs.empty());
    EXPECT_EQ(used.remoteParams.currency_reward, 400.0f);
    // The broken key is reported once as nonfatal and does not make the fetch a failure.
    EXPECT_EQ(CountReports("nonfatal"), 1u);
    EXPECT_TRUE(engine().log().Contains("Cannot 2 Parse RemoteConfig_ abtest_popups"));

    // Values of the wrong type: an object's field and a single value; each key alone keeps its local value.
    NextRun();
    // Here the store is valid JSON with a string where a flag belongs. The whole object is then
    // refused, so the empty pack list beside the bad field is not taken either.
    UseScripted(Values{{"remote_config_version", "12"},
                       {"abtest_store", R"({"enable_soft_video": "no way", "soft_packs": []})"},
                       {"in_beta", "sometimes"},
                       {"currency_reward", "400"}});
    RemoteConfig& next = StartRemoteConfig();
    StartFetcher();
    game->frames(60);
    ASSERT_EQ(next.finalData, FinalData::RemoteOrCache);
    const RemoteData& typed = *next.inGameData;
    EXPECT_TRUE(typed.abtest_store.enable_soft_video) << "the local store";
    EXPECT_EQ(typed.abtest_store.soft_packs.size(), next.localData->abtest_store.soft_packs.size());
    EXPECT_EQ(typed.remoteParams.in_beta, next.localData->remoteParams.in_beta);
    EXPECT_EQ(typed.remoteParams.currency_reward, 400.0f);
    // Reports add up over both runs: one for the popups in the first, then one each for the store
    // and in_beta.
    EXPECT_EQ(CountReports("nonfatal"), 1u + 2u) << "one more report per key";
}

// Joined to the post-consent list after the crash reporter: the services before it are up when it starts,
// and the list finishes in every case.
TEST_F(RemoteConfigStartup, InThePostConsentListTheFetcherStartsAfterTheConfigurationAndTheCrashReporter)
{
    UseScripted(Values{{"remote_config_version", "12"}});
    InitializationController& controller = StartPostConsentServices();
    ASSERT_TRUE(RunUntil([&] { return controller.postCoppaFinished(); }));
    EXPECT_TRUE(InOrder(Breadcrumbs(), {"Initializing manager CrashlyticsInit (CrashlyticsInit)",
                                        "Initializing manager RemoteConfig (RemoteConfig)",
                                        "Initializing manager FirebaseRemoteConfig (FirebaseRemoteConfig)"}));
    EXPECT_TRUE(HasBreadcrumbStartingWith("Finish manager RemoteConfig (RemoteConfig) "));
    bool fetcherReady = false;
    for (const std::string& crumb : Breadcrumbs()) {
        // The text between the two ends is left open; only the manager's name and the final READY
        // are checked.
        fetcherReady |= crumb.starts_with("Finish manager FirebaseRemoteConfig (FirebaseRemoteConfig) ") &&
                        crumb.ends_with("READY</color>");
    }
    EXPECT_TRUE(fetcherReady);
    EXPECT_EQ(RemoteConfig::instance()->finalData, FinalData::RemoteOrCache);
    EXPECT_EQ(LastKey("RemoteConfig_State"), "Initialized");
}

// Six refusals take longer than the runner's 10 s: its time-out ends the start on the local set.
TEST_F(RemoteConfigStartup, RefusedDefaultsInThePostConsentListEndOnTheTimeOut)
{
    UseScripted(Values{{"remote_config_version", "13"}});
    // The tries fall at about 0, 1, 3 and 7 s, and the fifth would be due at 15 s. The 10 s limit
    // therefore cuts the retries off before the sixth refusal.
    service.refuseSetDefaults = 6;
    InitializationController& controller = StartPostConsentServices();
    ASSERT_TRUE(RunUntil([&] { return controller.postCoppaFinished(); }));
    FirebaseRemoteConfig* fetcher = FirebaseRemoteConfig::instance();
    ASSERT_NE(fetcher, nullptr);
    EXPECT_EQ(fetcher->CurrentState(), State::InitializeTimeout);
    EXPECT_TRUE(engine().log().Contains("FirebaseRemoteConfig InitializeTimeOut"));
    EXPECT_TRUE(HasBreadcrumbStartingWith("ErrorTimeOut manager FirebaseRemoteConfig (FirebaseRemoteConfig)"));
    EXPECT_EQ(RemoteConfig::instance()->finalData, FinalData::Local);
    EXPECT_LT(service.setDefaultsCalls, 6);
}

// A fetch still under way at the time-out: the local set, and the late answer changes nothing.
TEST_F(RemoteConfigStartup, AFetchThatAnswersAfterTheTimeOutIsNotLookedAt)
{
    UseScripted(Values{{"remote_config_version", "13"}});
    // The service keeps its answer back until ReleaseHeld(), so the fetcher is still in Fetching
    // when the runner gives up on it.
    service.holdFetches = true;
    RecordStates();
    InitializationController& controller = StartPostConsentServices();
    ASSERT_TRUE(RunUntil([&] { return controller.postCoppaFinished(); }));
    RemoteConfig& config = *RemoteConfig::instance();
    FirebaseRemoteConfig& fetcher = *FirebaseRemoteConfig::instance();
    // Shows that the time-out struck during the fetch and not in an earlier state.
    EXPECT_TRUE(HasState(states, State::Fetching));
    EXPECT_EQ(fetcher.CurrentState(), State::InitializeTimeout);
    EXPECT_TRUE(fetcher.aborted);
    EXPECT_EQ(fetcher.pluginState(), PluginState::NOT_INITIALIZED);
    EXPECT_EQ(config.finalData, FinalData::Local);

    int readEvents = 0;
    // Added after the time-out, so the first hand-over is not counted and any event seen here
    // would be a second one.
    RemoteConfig::RemoteConfigReaded.Add(EventKey::Explicit(this), [&readEvents] { ++readEvents; });
    service.ReleaseHeld();
    // Twelve polls give the late answer ample time to be noticed if anything still looked for it.
    game->frames(60);
    EXPECT_EQ(fetcher.CurrentState(), State::InitializeTimeout);
    EXPECT_FALSE(HasState(states, State::Fetched));
    EXPECT_EQ(config.finalData, FinalData::Local);
    EXPECT_EQ(readEvents, 0) << "no second hand-over";
}
