// The hub: named entries queue their events with their keys in insertion order; events wait for the country
// answer and the remote configuration, then leave one every six frames, to the product service only as the
// essential list and the audience rules allow and to the app service always, as typed parameters.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "EngineHarness.h"
#include "actionphase/collectibles/CIG_Persistent.h"
#include "actionphase/collectibles/ManagerCIG.h"
#include "frame/CrashlyticsInit.h"
#include "frame/GameHost.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "frame/analytics/AnalyticsConversor.h"
#include "frame/analytics/IPLocationUtil.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "platform/crash_reporter.h"
#include "platform/json.h"
#include "platform/log.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "reporting/analytics/ABTestsAnalitics.h"
#include "reporting/analytics/MultiplayerAnalytics.h"
#include "reporting/analytics/UIBehaviourAnalytics.h"
#include "vehicle/car/CarTricks_Distance.h"

namespace {
using Type = ManagerAnalytics::EventType;

// Stands in for the product service. It keeps each event's name with the engine frame it arrived
// in, so a test can check both what the audience rules let through and when it was sent.
struct RecordingProduct final : ProductAnalytics {
    explicit RecordingProduct(Engine& e) : engine(e) {}
    void Init(const std::string&, bool) override {}
    // The parameters are dropped here; the tests compare typed parameters on the app side, in
    // RecordingApp.
    void LogEvent(const std::string& name, const AnalyticsProperties&) override
    {
        events.emplace_back(name, engine.time().frameCount());
    }
    // Each call replaces the whole map, so a test sees the latest set of user properties and not a
    // merge of several sends.
    void SetUserProperties(const AnalyticsProperties& properties) override { lastProperties = properties; }
    void SetUserProperty(const std::string&, const AnalyticsValue&) override {}
    void SetOnceUserProperty(const std::string&, const AnalyticsValue&) override {}
    void LogRevenue(const std::string& productId, double, const std::string&, const std::string&,
                    const AnalyticsProperties&) override
    {
        // Revenue goes into the same list as the events, told apart by its prefix, so a check that
        // the list is empty also rules out a revenue call.
        events.emplace_back("revenue:" + productId, engine.time().frameCount());
    }
    const std::string& DeviceId() const override { return id; }
    Engine& engine;
    std::string id = "device";
    std::vector<std::pair<std::string, std::int64_t>> events;
    AnalyticsProperties lastProperties;
};

// Stands in for the app service and keeps events in arrival order. The two LogEvent overloads fill
// the same list, and a flag records which one was called.
struct RecordingApp final : AppAnalytics {
    explicit RecordingApp(Engine& e) : engine(e) {}
    // The flag is what separates an event sent by its name alone from one sent with an empty
    // parameter list; the stored parameters look the same in both cases.
    void LogEvent(const std::string& name) override { events.push_back({name, {}, engine.time().frameCount(), true}); }
    void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) override
    {
        events.push_back({name, parameters, engine.time().frameCount(), false});
    }
    // A later value for the same name overwrites the earlier one, and an empty map proves that no
    // user property has arrived at all.
    void SetUserProperty(const std::string& name, const std::string& value) override { userProperties[name] = value; }
    struct Sent {
        std::string name;
        std::vector<AppAnalyticsParameter> parameters;
        std::int64_t frame;
        bool byNameAlone;
    };
    Engine& engine;
    std::vector<Sent> events;
    std::map<std::string, std::string> userProperties;
};

// Runs the hub against the two recorders and a real crash reporter, with configuration and player
// data already in place. The hub itself is not spawned here, so a test can fire events or change
// the country before it starts.
struct HubFixture : testing::Test {
    HubFixture()
        : product(harness.engine()), app(harness.engine()), reporter(harness.dataDir()),
          host(GameHostParts{.engine = &harness.engine(),
                             .crashReporter = &reporter,
                             .analytics = {.app = &app, .product = &product}})
    {
        // User properties are held back from the app service until this state is Ready, so the
        // fixture sets it for every test; UserPropertiesAndRevenue turns it back to test the
        // waiting.
        CrashlyticsInit::IsFirebaseInitialized = CrashlyticsInit::FirebaseState::Ready;
        ManagerPlayerData& players = harness.Spawn<ManagerPlayerData>();
        // The player data is given a bare pointer to a member of this fixture, which stays the
        // owner; the destructor has to take the pointer back.
        players.profilePlayerInfo->playerPersistentData = &profile;
        RemoteConfig& config = harness.Spawn<RemoteConfig>();
        config.inGameData = config.ReadLocalDefaults();
        // These two lists decide the audience tests: "garage_access" and "start_app" are
        // essential, while "zone_changed" is left out on purpose so that it can be seen being
        // refused.
        config.inGameData->remoteParams.essential_Events = {"garage_access", "start_app"};
        config.inGameData->remoteParams.amplitude_countries = {"United States"};
        // Events wait for the remote configuration, so it is marked as read once the lists above
        // are in place.
        config.isRemoteConfigReaded = true;
    }
    ~HubFixture() override
    {
        // `profile` is declared last and so destroyed first, while the harness still holds the
        // player data. Clearing the pointer here keeps it from dangling during the rest of the
        // teardown.
        if (ManagerPlayerData* players = ManagerPlayerData::instance()) players->profilePlayerInfo->playerPersistentData = nullptr;
    }
    // Spawns and initializes the hub in one step. Events fired earlier sit in a static queue and
    // are picked up by the new hub; tests that want a hub without Initialize spawn it directly.
    ManagerAnalytics& StartHub()
    {
        ManagerAnalytics& hub = harness.Spawn<ManagerAnalytics>();
        hub.Initialize(nullptr);
        return hub;
    }
    std::vector<std::string> AppNames() const
    {
        std::vector<std::string> names;
        for (const auto& sent : app.events) names.push_back(sent.name);
        return names;
    }
    // The crash reporter's breadcrumb texts.
    std::vector<std::string> Breadcrumbs() const
    {
        // The report is read as one JSON value per line. Lines that do not parse, have no "kind"
        // or are of another kind are passed over, but a breadcrumb line must have a "message", as
        // that lookup is used without a null check.
        std::vector<std::string> messages;
        std::ifstream file(reporter.reportPath());
        for (std::string text; std::getline(file, text);) {
            const JsonParse parsed = JsonValue::Parse(text);
            const JsonValue* kind = parsed.value ? parsed.value->Find("kind") : nullptr;
            if (!kind || kind->AsString() != "breadcrumb") continue;
            messages.push_back(parsed.value->Find("message")->AsString());
        }
        return messages;
    }
    // The declaration order matters: the recorders take the engine and the reporter takes the data
    // folder from the harness, and the host takes pointers to all three. Destruction runs in
    // reverse, so the host goes before the parts it points to.
    EngineHarness harness;
    RecordingProduct product;
    RecordingApp app;
    CrashReporter reporter;
    GameHostScope host;
    PlayerInfo_DAO profile;
};
}  // namespace

TEST(ManagerAnalytics, NamedEntriesQueueTheirEventWithItsParametersInOrder)
{
    // The queue is static and this test has no fixture, so events left by an earlier test in the
    // same process would upset the count below. No hub is spawned, so nothing drains the queue
    // either.
    ResetRunWideState();
    ManagerAnalytics::FireEndsChallenge(ChallengeID::radar_1, 42, 0, "leave");
    ManagerAnalytics::FireStartChallenge(ChallengeID::trial_2);
    ManagerAnalytics::FireGarageAccess("action_phase_toast");
    ASSERT_EQ(ManagerAnalytics::queuedEvents.size(), 3u);
    // The challenge is expected as an enum member and the figures as whole numbers, not as text.
    // The start event below uses a different key, "challenge_id_noconversion", for its challenge.
    const ManagerAnalytics::EventParameters ends{{"challenge_id", AnalyticsValue::EnumMember("radar_1")},
                                                 {"challenge_score", 42},
                                                 {"challenge_progress", 0},
                                                 {"challenge_result", "leave"}};
    EXPECT_EQ(ManagerAnalytics::queuedEvents[0].parameters, ends);
    EXPECT_EQ(ManagerAnalytics::queuedEvents[0].parameters.begin()->first, "challenge_id") << "insertion order";
    EXPECT_EQ(ManagerAnalytics::queuedEvents[1].parameters,
              (ManagerAnalytics::EventParameters{{"challenge_id_noconversion", AnalyticsValue::EnumMember("trial_2")}}));
    EXPECT_STREQ(ManagerAnalytics::EventName(Type::netplayer_whats_new_access), "netplayer_whats_new_access");
    // Walks the event types by number, so a value from 0 to 67 without a name fails. A type added
    // after 67 is covered only if this bound is raised too.
    for (int number = 0; number <= 67; ++number) EXPECT_STRNE(ManagerAnalytics::EventName(static_cast<Type>(number)), "");
}

TEST(ManagerAnalytics, ConversionsOfTheFrameTimeAndTheAspect)
{
    // 0.0166665 s is 16666.5 microseconds and goes down to the even 16666, while 16667.5 goes up
    // to 16668. Rounding halves up would give 16667 for the first, and truncating would give 16667
    // for the second.
    EXPECT_EQ(ManagerAnalytics::TpfMicroseconds(0.0166665), 16666) << "halves go to even";
    EXPECT_EQ(ManagerAnalytics::TpfMicroseconds(0.0166675), 16668);
    // The lower bound of a range belongs to it: 14/9 falls in "14:9 - 16:9", while 1.5 lies
    // between 4/3 (1.333) and 14/9 (1.556). 1.2 is below 4/3 and gets the open-ended bucket.
    const std::pair<float, const char*> buckets[] = {
        {16.0f / 9.0f, "16:9"}, {1.5f, "4:3 - 14:9"}, {2.2f, "19:9"}, {14.0f / 9.0f, "14:9 - 16:9"}, {1.2f, "< 4:3"}};
    for (const auto& [aspect, bucket] : buckets) EXPECT_STREQ(ManagerAnalytics::AspectRatioBucket(aspect), bucket) << aspect;
}

// Events fired before the hub starts are sent in order once it is ready, "start_app" after them; the first send
// comes one frame after the drain starts and each next six frames later. With no country in the list, no
// purchase and debug off, nothing reaches the product service.
TEST_F(HubFixture, EarlyEventsLeaveInOrderSixFramesApartAndOnlyToTheAppService)
{
    // No hub exists yet, so both events can only wait in the static queue.
    ManagerAnalytics::FireGarageAccess("main_menu");
    ManagerAnalytics::FireZoneChanged("airport");
    harness.frames(3);
    EXPECT_TRUE(app.events.empty()) << "nothing before the hub is ready";
    const std::int64_t start = harness->time().frameCount();
    StartHub();
    // The last of the three events is due 2 + 6 + 6 = 14 frames after the start; the remaining
    // frames give an unexpected fourth event time to show up.
    harness.frames(30);
    ASSERT_EQ(AppNames(), (std::vector<std::string>{"garage_access", "zone_changed", "start_app"}));
    EXPECT_EQ(app.events[0].frame - start, 2) << "product step one frame after the start, app step one after that";
    EXPECT_EQ(app.events[1].frame - app.events[0].frame, 6);
    EXPECT_EQ(app.events[2].frame - app.events[1].frame, 6);
    // "garage_access" and "start_app" are both on the essential list, so this shows that being
    // essential is not enough without an admitted audience.
    EXPECT_TRUE(product.events.empty());
    EXPECT_NE(product.lastProperties.Find("kilometers"), nullptr) << "user properties go whatever the audience";
}

// "start_app" carries the asset-pack loader's delivery figures with "hd_assets_code" set in the same map.
TEST_F(HubFixture, StartAppCarriesTheDeliveryFigures)
{
    // Filled before the hub starts, because "start_app" is queued during the start and takes its
    // figures from this map.
    DeliveryLoader::analyticsData = {{"delivery_skip", true}, {"delivery_time", 4}};
    StartHub();
    harness.frames(10);
    ASSERT_EQ(AppNames(), std::vector<std::string>{"start_app"});
    using P = AppAnalyticsParameter;
    // The flag arrives as the text "True" and the number as an int64. The fields that a
    // parameter's type does not use must stay at their empty or zero values, since the whole
    // struct is compared.
    EXPECT_EQ(app.events[0].parameters, (std::vector<P>{{"delivery_skip", P::Type::Text, "True", 0, 0.0},
                                                        {"delivery_time", P::Type::Int64, {}, 4, 0.0},
                                                        {"hd_assets_code", P::Type::Text, "", 0, 0.0}}));
    // Looks at the loader's own static map, so the key has to be added there and not just to a
    // copy made for the event.
    EXPECT_EQ(DeliveryLoader::analyticsData.count("hd_assets_code"), 1u);
}

// A country on the list admits the essential events; a non-essential one still needs the debug feature.
TEST_F(HubFixture, AListedCountryAdmitsOnlyTheEssentialEvents)
{
    // Set before StartHub because the country is judged during the start: `isValidCountry` is
    // checked below before any frame has run.
    IPLocationUtil::userCountry = "United States";
    ManagerAnalytics& hub = StartHub();
    EXPECT_TRUE(hub.isValidCountry);
    ManagerAnalytics::FireGarageAccess("main_menu");
    ManagerAnalytics::FireZoneChanged("airport");
    harness.frames(30);
    std::vector<std::string> names;
    for (const auto& [name, frame] : product.events) names.push_back(name);
    // "start_app" comes first because StartHub queues it before the two events fired here.
    // "zone_changed" is missing from this list but is counted among the three that reached the app
    // service.
    EXPECT_EQ(names, (std::vector<std::string>{"start_app", "garage_access"}));
    EXPECT_EQ(app.events.size(), 3u);
}

// Each drained event reaches the app service as typed parameters in the map's order (null: empty name and value,
// whole numbers int64, singles doubles, flags "True"; an empty map: the name alone), and its "Sending event"
// breadcrumb lists the event and every parameter that is not null.
TEST_F(HubFixture, BothSendsCarryTheMapsKeysInOrder)
{
    using P = AppAnalyticsParameter;
    // One input map with what each destination should make of it: the app service's parameters and
    // the crash reporter's breadcrumb text.
    struct Case {
        ManagerAnalytics::EventParameters map;
        std::vector<P> parameters;
        std::string breadcrumb;
    };
    // A null entry keeps its place as an unnamed parameter in the app event but gets no line in
    // the breadcrumb. 1.5 is exact in both float and double, so the widened value can be compared
    // for equality.
    const Case cases[] = {
        {{{"type", nullptr}, {"value", 3}},
         {{"", P::Type::Text, "", 0, 0.0}, {"value", P::Type::Int64, {}, 3, 0.0}},
         "User Sending event\nevent\tgarage_access\nvalue\t3"},
        {{{"ratio", 1.5f}, {"on", true}},
         {{"ratio", P::Type::Double, {}, 0, 1.5}, {"on", P::Type::Text, "True", 0, 0.0}},
         "User Sending event\nevent\tgarage_access\nratio\t1.5\non\tTrue"},
        {{}, {}, "User Sending event\nevent\tgarage_access"},
    };
    // With a listed country the essential "garage_access" is admitted to the product service as
    // well, so every case passes through both sends.
    IPLocationUtil::userCountry = "United States";
    StartHub();
    for (const Case& c : cases) ManagerAnalytics::FireGenericEvent(Type::garage_access, c.map);
    // "start_app" is queued ahead of the three cases, so the last one leaves about 2 + 3 * 6 = 20
    // frames after the start.
    harness.frames(40);
    std::vector<RecordingApp::Sent> sent;
    // Leaves out "start_app", so that index i in `sent` and in `crumbs` matches case i. The two
    // size assertions below must hold before the loop may index them.
    for (const auto& event : app.events) if (event.name == "garage_access") sent.push_back(event);
    std::vector<std::string> crumbs;
    for (const std::string& crumb : Breadcrumbs()) if (crumb.find("garage_access") != std::string::npos) crumbs.push_back(crumb);
    ASSERT_EQ(sent.size(), std::size(cases));
    ASSERT_EQ(crumbs.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(sent[i].parameters, cases[i].parameters) << i;
        EXPECT_EQ(sent[i].byNameAlone, cases[i].map.empty()) << i;
        EXPECT_EQ(crumbs[i], cases[i].breadcrumb) << i;
    }
}

// The kilometres are truncated and the coins total is read from the collectibles record; user properties reach
// the app service only once the crash-report start-up check is Ready; revenue goes to the product service at
// once, with no listed country, no purchase and debug off.
TEST_F(HubFixture, UserPropertiesAndRevenue)
{
    // Has to come before StartHub, or the first user properties would already have reached the app
    // service.
    CrashlyticsInit::IsFirebaseInitialized = CrashlyticsInit::FirebaseState::NotSet;
    // 2500 m is 2.5 km, which tells truncation (2) from rounding up (3).
    profile.SetTotalMetersDriven(2500.0f);
    ManagerCIG& coins = harness.Spawn<ManagerCIG>();
    coins.persistent = std::make_shared<CIG_Persistent>();
    coins.persistent->DAO.SetTotalCigPicked(7);
    ManagerAnalytics& hub = StartHub();
    harness.frames(20);
    EXPECT_EQ(product.lastProperties.at("kilometers"), AnalyticsValue(2)) << "truncated kilometres";
    EXPECT_EQ(product.lastProperties.at("cigs_collected"), AnalyticsValue(7));
    EXPECT_TRUE(app.userProperties.empty());
    CrashlyticsInit::IsFirebaseInitialized = CrashlyticsInit::FirebaseState::Ready;
    // "start_app" has already left, so another event gives the hub something to send now that the
    // state is Ready.
    ManagerAnalytics::FireZoneChanged("airport");
    harness.frames(20);
    // The app service takes user properties as text, so the whole number 2 arrives as "2".
    EXPECT_EQ(app.userProperties["kilometers"], "2");
    // No frame runs between this count and the check after the call, so the revenue entry must be
    // added inside FireRevenue and not by the six-frame drain.
    const std::size_t before = product.events.size();
    hub.FireRevenue("USD", 1.99, "com.zav.racing.megapack", 49.99, "receipt", "signature");
    ASSERT_EQ(product.events.size(), before + 1);
    EXPECT_EQ(product.events.back().first, "revenue:com.zav.racing.megapack");
}

// An entry that is not exactly an event name is skipped; none left gives the warning.
TEST_F(HubFixture, TheReportersAreMadeOnceInTheirOrder)
{
    ManagerAnalytics& hub = StartHub();
    // Keeps the addresses of the reporters made during the start, to compare with those after the
    // second SetUpExtensions.
    std::vector<const AnalyticsExtension*> made;
    for (const auto& extension : hub.analyticExtensions()) made.push_back(extension.get());
    ASSERT_EQ(made.size(), 9u);
    EXPECT_NE(dynamic_cast<const ABTestsAnalitics*>(made[0]), nullptr);
    EXPECT_NE(dynamic_cast<const MultiplayerAnalytics*>(made[1]), nullptr);
    EXPECT_NE(dynamic_cast<const UIBehaviourAnalytics*>(made[8]), nullptr);
    // Calling it again must neither add to the list nor replace its objects; comparing addresses
    // also notices a new set with the same types.
    hub.SetUpExtensions();
    std::vector<const AnalyticsExtension*> again;
    for (const auto& extension : hub.analyticExtensions()) again.push_back(extension.get());
    EXPECT_EQ(again, made);
    EXPECT_EQ(EnumName(ManagerAnalytics::DataIds::acquisition_method), "acquisition_method");
    // Pins the number as well as the name: a member inserted earlier in the enum would shift this
    // value.
    EXPECT_EQ(static_cast<int>(ManagerAnalytics::DataIds::ad_unit_id), 57);
}

// Calls LoadEssentialEvents directly on a hub that was never initialized, so the result depends on
// the names given here and not on the fixture's configured list.
TEST_F(HubFixture, TheEssentialListSkipsInexactNames)
{
    ManagerAnalytics& hub = harness.Spawn<ManagerAnalytics>();
    // The leading space and the different case each make a name inexact, which leaves "start_game"
    // alone.
    hub.LoadEssentialEvents({" start_app", "start_game", "Start_App"});
    EXPECT_EQ(hub.essentialEvents, (std::vector<Type>{Type::start_game}));
    // A load replaces the previous list: "start_game" is gone although no valid name took its
    // place.
    hub.LoadEssentialEvents({"start_app "});
    EXPECT_TRUE(hub.essentialEvents.empty());
    bool warned = false;
    // Searches all recent entries, since other messages may be logged around the warning.
    for (const LogEntry& entry : harness->log().Recent()) warned |= entry.message == "Zero remote events loaded";
    EXPECT_TRUE(warned);
}

// "any_country" admits an empty country text; no text at all is never valid.
TEST_F(HubFixture, AnyCountryAdmitsAnEmptyTextButNotAMissingOne)
{
    RemoteConfig::instance()->inGameData->remoteParams.amplitude_countries = {"any_country"};
    ManagerAnalytics& hub = StartHub();
    // The country is an optional text, so an empty string counts as an answer while reset() below
    // means there is none. SetAnalyticsUser must be called after each change to judge the country
    // again.
    IPLocationUtil::userCountry = std::string();
    hub.SetAnalyticsUser();
    EXPECT_TRUE(hub.isValidCountry);
    IPLocationUtil::userCountry.reset();
    hub.SetAnalyticsUser();
    // The flag was true just before, so this also shows that it is taken back and not only ever
    // set.
    EXPECT_FALSE(hub.isValidCountry);
}

// A low-memory notification queues "low_memory" with the focus and the reachability; a new kilometre queues
// "new_km_traveled" with the position, "CUSTOM_SKIN" for a car without a skin record, and the car.
TEST_F(HubFixture, LowMemoryAndANewKilometreAreQueued)
{
    harness.Spawn<ManagerAnalytics>();
    harness.frames(1);
    // Drops whatever the hub's own start-up queued, so that entries 0 and 1 below belong to the
    // two notifications.
    ManagerAnalytics::queuedEvents.clear();
    harness->NotifyLowMemory();
    // Both notifications queue their event during the call; no frame runs before the checks, so
    // none can have been drained.
    CarTricks_Distance::NewKmTravelled.Raise(Vector3(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(ManagerAnalytics::queuedEvents.size(), 2u);
    EXPECT_EQ(ManagerAnalytics::queuedEvents[0].type, Type::low_memory);
    EXPECT_NE(ManagerAnalytics::queuedEvents[0].parameters.Find("is_focused"), nullptr);
    EXPECT_EQ(ManagerAnalytics::queuedEvents[1].type, Type::new_km_traveled);
    const ManagerAnalytics::EventParameters& km = ManagerAnalytics::queuedEvents[1].parameters;
    EXPECT_EQ(km.begin()->first, "position");
    // No car is spawned in this test, yet both car keys are present: the skin falls back to
    // "CUSTOM_SKIN" and "car_id" is still written.
    EXPECT_EQ(km.at("megaskin_id"), AnalyticsValue("CUSTOM_SKIN"));
    EXPECT_NE(km.Find("car_id"), nullptr);
}

// "start_app_data_collect" is queued once per run, its keys in a fixed order.
TEST(ManagerAnalytics, StartAppDataCollectIsQueuedOnceWithItsKeysInOrder)
{
    // The once-per-run mark outlives a single test, so without this reset an earlier firing in the
    // same process could leave the queue empty here.
    ResetRunWideState();
    ManagerAnalytics::FireStartAppDataCollect();
    ManagerAnalytics::FireStartAppDataCollect();
    ASSERT_EQ(ManagerAnalytics::queuedEvents.size(), 1u);
    EXPECT_EQ(ManagerAnalytics::queuedEvents[0].type, Type::start_app_data_collect);
    std::vector<std::string> keys;
    for (const auto& [key, value] : ManagerAnalytics::queuedEvents[0].parameters) keys.push_back(key);
    // Comparing the whole list fixes the order and also fails on a missing or an extra key.
    EXPECT_EQ(keys, (std::vector<std::string>{"benchmark_score", "days_played", "hud_aspect_ratio", "app_language",
                                              "session_played", "total_memory", "memory_low_threshold",
                                              "silent_download_attempts", "silent_download_status",
                                              "last_app_version", "systems_init", "ABI"}));
}

TEST(AnalyticsConversor, MilestonesChallengeIdsPricesAndRewards)
{
    // A milestone counts only once it is passed: exactly 5000 m still gives 0 and 5001 m gives 5,
    // just as 1000000 m stays at 500 and one metre more gives 1000.
    const std::pair<double, int> milestones[] = {{5000.0, 0}, {5001.0, 5}, {1000001.0, 1000}, {1000000.0, 500}, {0.0, 0}};
    for (const auto& [meters, milestone] : milestones) {
        EXPECT_EQ(AnalyticsConversor::ConvertMetersToZUNOMilestones(meters), milestone) << meters;
    }
    // The trailing number of the challenge becomes two digits whatever its kind, so challenges of
    // different kinds can share a text; `none` has no number and gives "def".
    EXPECT_EQ(AnalyticsConversor::ChallengeIDToOriginalChallengeID(ChallengeID::trial_3), "03");
    EXPECT_EQ(AnalyticsConversor::ChallengeIDToOriginalChallengeID(ChallengeID::radar_1), "01");
    EXPECT_EQ(AnalyticsConversor::ChallengeIDToOriginalChallengeID(ChallengeID::destruction_4), "04");
    EXPECT_EQ(AnalyticsConversor::ChallengeIDToOriginalChallengeID(ChallengeID::none), "def");
    // The price is looked up by the exact product ID, and an ID that is not found gives 0.0 rather
    // than an error.
    EXPECT_DOUBLE_EQ(AnalyticsConversor::GetPriceReferenceFromProductID("com.zav.racing.megapack"), 49.99);
    EXPECT_DOUBLE_EQ(AnalyticsConversor::GetPriceReferenceFromProductID("com.zav.racing.MegaPack"), 0.0) << "exact case";
    EXPECT_EQ(AnalyticsConversor::ChallengeTypeToOriginal(ChallengeType::destruction), ChallengeType_Original::Crashable);
    // `none` has no counterpart of its own and is reported as Trial, so that result does not prove
    // that a trial was played.
    EXPECT_EQ(AnalyticsConversor::ChallengeTypeToOriginal(ChallengeType::none), ChallengeType_Original::Trial);
    EXPECT_EQ(AnalyticsConversor::GetRewardsOriginal(RewardType::time), Rewards_Original::hourly);
    EXPECT_EQ(AnalyticsConversor::GetRewardsOriginal(RewardType::distance), Rewards_Original::km);
    EXPECT_EQ(AnalyticsConversor::ConvertChallengeCarUnlockedFromChallengeRMKtoOriginal(ChallengeID::trial_1),
              CarUnlockedBy_Original::challenges_DEFAULT) << "no catalogue";
}
