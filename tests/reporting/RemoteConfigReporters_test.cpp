// The remote-configuration, control-group and menu reporters, and the timed tutorial metrics.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../playerdata/profile/ProfileRun.h"
#include "GameHarness.h"
#include "frame/InternetTimeUtility.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeDataInfo.h"
#include "frame/TimeManagerImpl.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frontend/menu/MainMenuLogic.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/crash_reporter.h"
#include "platform/support/temp_folder.h"
#include "reporting/analytics/ABTestsAnalitics.h"
#include "reporting/analytics/ControlGroupAnalytics.h"
#include "reporting/analytics/FTUEMetricsChrono.h"
#include "reporting/analytics/UIBehaviourAnalytics.h"

namespace {
using State = FirebaseRemoteConfig::InnerState;
using Type = ManagerAnalytics::EventType;

// Members are built in this order and destroyed in reverse: the folder exists before the crash
// reporter opens its path, and the reporter outlives the game that holds its address.
struct RemoteConfigReporter : ::testing::Test {
    TempFolder data;
    CrashReporter reporter{data.path()};
    GameHarness game{GameHostParts{.crashReporter = &reporter}};
    RemoteConfig& config = game.Spawn<RemoteConfig>();
    ABTestsAnalitics abTests;

    void SetUp() override
    {
        // The queued events, user properties and StatusChanged are static and outlive a test, so
        // the reset comes before anything subscribes.
        ResetRunWideState();
        // A fresh RemoteData starts each test with the A/B fields at their defaults; the reporter
        // reads them when a status arrives.
        config.inGameData = std::make_shared<RemoteData>();
        abTests.OnEnable();
    }
    // Gives an empty string when the property was not set, so a missing report fails a comparison
    // instead of dereferencing null.
    std::string DeliveredInfo() const
    {
        const AnalyticsValue* value = ManagerAnalytics::userProperties.Find("ab_test_delivered_info");
        return value ? value->TextForm() : std::string();
    }
    // Looks at the newest event alone. An empty result means that nothing was queued or that the
    // event has no status, while "other event" marks a newest event of another type, so the two
    // cannot be confused.
    std::string LastStatus() const
    {
        if (ManagerAnalytics::queuedEvents.empty()) return {};
        const ManagerAnalytics::QueuedEvent& last = ManagerAnalytics::queuedEvents.back();
        if (last.type != Type::rc_fetch_status_updated) return "other event";
        const AnalyticsValue* status = last.parameters.Find("status");
        return status ? status->TextForm() : std::string();
    }
    // Reads the file again on each call, so it sees what has been written up to then; a file that
    // cannot be opened gives an empty string.
    std::string ReportText() const
    {
        std::ifstream in(reporter.reportPath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
}  // namespace

TEST_F(RemoteConfigReporter, EachStateGivesItsEvent)
{
    // The status follows from the new state, and for HandledFetched also from finalData: Local and
    // RemoteOrCache have their own words, and None sends nothing. Both failure states share
    // "failure". An empty status stands for no event, as for Fetched, which comes before the
    // result is handled.
    const struct { State state; RemoteConfig::FinalData data; const char* status; } cases[] = {
        {State::HandledFetched, RemoteConfig::FinalData::Local, "success_local"},
        {State::HandledFetched, RemoteConfig::FinalData::RemoteOrCache, "success_remote_or_cache"},
        {State::HandledFetched, RemoteConfig::FinalData::None, ""},
        {State::PendingFetch, RemoteConfig::FinalData::None, "pending"},
        {State::FailedToFetch, RemoteConfig::FinalData::None, "failure"},
        {State::FailedToFetchThrottled, RemoteConfig::FinalData::None, "failure"},
        {State::FetchTiemout, RemoteConfig::FinalData::None, "timeout"},
        {State::Fetched, RemoteConfig::FinalData::Local, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Without this, a case that should send nothing would read the event of the case before
        // it.
        ManagerAnalytics::queuedEvents.clear();
        config.finalData = c.data;
        FirebaseRemoteConfig::StatusChanged.Raise(State::Fetching, c.state);
        EXPECT_EQ(LastStatus(), c.status);
    }
    ManagerAnalytics::queuedEvents.clear();
    // Entering Fetching sends a different event, without going through the status words, so its
    // type and the exact count are checked here.
    FirebaseRemoteConfig::StatusChanged.Raise(State::ReadyToFetch, State::Fetching);
    ASSERT_EQ(ManagerAnalytics::queuedEvents.size(), 1u);
    EXPECT_EQ(ManagerAnalytics::queuedEvents.back().type, Type::rc_start_new_fetch);
    // The reporter listens on a static event and the fixture has no TearDown, so each test
    // switches it off itself.
    abTests.OnDisable();
}

// The A/B test in use reaches the user property and the crash keys before the status event; codes and variants
// are the first that are not the default, each on its own, ignoring case; a field without a value is skipped.
TEST_F(RemoteConfigReporter, TheTestInUseIsFoundFieldByFieldBeforeTheStatusGoesOut)
{
    config.finalData = RemoteConfig::FinalData::Local;
    FirebaseRemoteConfig::StatusChanged.Raise(State::Fetched, State::HandledFetched);
    // With untouched data no field differs from the default, so both halves fall back to the
    // default words, joined by an underscore.
    EXPECT_EQ(DeliveredInfo(), "no_ab_test_code_no_ab_test_variant");
    EXPECT_EQ(LastStatus(), "success_local");

    // The upper-case default counts as default and the empty code is passed over, so the first
    // real code is the store's B2. The variant search runs separately and stops at the popups'
    // "control" before it reaches the store's "later", so the two halves come from different
    // tests.
    config.inGameData->abtest_hud_icon_present.ab_test_code = "NO_AB_TEST_CODE";
    config.inGameData->abtest_cameras.ab_test_code = "";
    config.inGameData->abtest_store.ab_test_code = "B2";
    config.inGameData->abtest_popups.ab_test_variant = "control";
    config.inGameData->abtest_store.ab_test_variant = "later";
    FirebaseRemoteConfig::StatusChanged.Raise(State::Fetching, State::FetchTiemout);
    EXPECT_EQ(DeliveredInfo(), "B2_control");
    EXPECT_EQ(LastStatus(), "timeout");
    EXPECT_TRUE(game->log().Contains("Something went wrong..."));
    EXPECT_NE(ReportText().find("\"ab_test_code\""), std::string::npos);
    EXPECT_NE(ReportText().find("B2"), std::string::npos);
    abTests.OnDisable();
}

// On a first run the player joins the control group with the remote ratio's probability; later runs keep it.
TEST(ControlGroupAnalytics, AFirstRunDrawsMembershipAndLaterRunsKeepIt)
{
    // The ratios 1 and -1 make the draw certain, in or out. In the first-run rows the stored value
    // is the opposite of the expected one, so a skipped draw fails; in the later-run rows the
    // ratio would give the opposite of the stored value, so an unwanted draw fails.
    const struct { bool firstRun; float ratio; bool stored; bool member; } cases[] = {
        {true, 1.0f, false, true}, {true, -1.0f, true, false}, {false, 1.0f, false, false}, {false, -1.0f, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstRun) + " " + std::to_string(c.ratio));
        TempFolder data;
        ProfileRun run(data.path(), {FirstCarRow()});
        run.StartAndConsent();
        GameObject& managers = run.save.harness->CreateGameObject("Clock");
        managers.AddComponent<InternetTimeUtility>();
        managers.AddComponent<TimeManagerImpl>().Initialize(nullptr);
        TimeDataInfo::SetControlGroup(c.stored);
        TimeDataInfo::firstSession = c.firstRun;
        run.config->inGameData->remoteParams.control_group_ratio_2 = c.ratio;
        // Set before OnEnable so that the reporter decides at once; otherwise it would wait for
        // RemoteConfigReaded and the check below would come too early.
        run.config->isRemoteConfigReaded = true;
        ControlGroupAnalytics reporter;
        reporter.OnEnable();
        EXPECT_EQ(TimeDataInfo::GetControlGroup(), c.member);
        // The flag is static, so it is put back before the next case or test can see it.
        TimeDataInfo::firstSession = false;
    }
}

// A reporter waiting for the remote configuration stops listening when it goes: a game started again in the same
// process (a cloud restore) reads the configuration after the first game's hub and reporters are gone.
TEST(ControlGroupAnalytics, AReporterThatGoesBeforeTheConfigurationIsReadIsNotCalled)
{
    ResetRunWideState();
    // The count is compared with its starting value, so listeners that were already there do not
    // matter.
    const std::size_t before = RemoteConfig::RemoteConfigReaded.Count();
    {
        // The scope ends without a call to OnDisable, so it is the destructor that has to take the
        // listener off.
        ControlGroupAnalytics reporter;
        reporter.OnEnable();
        EXPECT_EQ(RemoteConfig::RemoteConfigReaded.Count(), before + 1) << "no configuration yet: it waits";
    }
    EXPECT_EQ(RemoteConfig::RemoteConfigReaded.Count(), before);
}

TEST(UIBehaviourAnalytics, EachMenuHookGivesItsEventWithItsPlacement)
{
    ResetRunWideState();
    UIBehaviourAnalytics reporter;
    reporter.OnEnable();
    MainMenuLogic::Analytics_PhotoTaken.Raise("garage");
    ManagerAnalytics::Analytic_MainMenu_Access.Raise("start_app");
    ManagerAnalytics::Analytic_MainPause_Access.Raise("multiplayer");
    ManagerAnalytics::Analytic_MainPause_GoBackToGame.Raise("multiplayer_pause_menu");
    const std::pair<Type, const char*> expected[] = {{Type::photo_taken, "garage"},
                                                     {Type::main_menu_access, "start_app"},
                                                     {Type::pause_menu_access, "multiplayer"},
                                                     {Type::pause_menu_back_to_game, "multiplayer_pause_menu"}};
    // An assert, because the loop below indexes the queue by the expected list; a shorter queue
    // would be read past its end.
    ASSERT_EQ(ManagerAnalytics::queuedEvents.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(ManagerAnalytics::queuedEvents[i].type, expected[i].first);
        EXPECT_EQ(ManagerAnalytics::queuedEvents[i].parameters.at("placement").TextForm(), expected[i].second);
    }
    reporter.OnDisable();
    ManagerAnalytics::queuedEvents.clear();
}

// Thrown, a timed metric takes each chronometer's seconds, or the override of the last case that holds; a name
// it does not have is logged.
TEST(FTUEMetricsChrono, ThrownEachValueIsItsTimeOrTheLastHoldingOverride)
{
    GameHarness game;
    FTUEMetricsChrono metric(Type::start_app);
    metric.AddNewCasuistry("plain", MetricsChrono());
    // The second case does not hold, so its 7 is passed over and the earlier 5 stands, although
    // this chronometer is never started.
    metric.AddNewCasuistry("overridden", MetricsChrono({{[] { return true; }, 5}, {[] { return false; }, 7}}));
    // A name can be added once; the second attempt throws and leaves the first entry, as the two
    // values at the end show.
    EXPECT_THROW(metric.AddNewCasuistry("plain", MetricsChrono()), std::invalid_argument);
    metric.StartChrono("plain");
    game.seconds(2.0);
    metric.StopChrono("plain");
    // This second passes after the stop and must not count: the value stays near 2, not 3.
    game.seconds(1.0);
    metric.StartChrono("missing");
    EXPECT_TRUE(game->log().Contains("No se ha encontrado el parametro missing"));
    // The values come out in the order the names were added, and "missing" has added none. The
    // measured time has a tolerance because the clock moves in frames; the override is exact.
    metric.OnThrow();
    ASSERT_EQ(metric.analiticsValues.size(), 2u);
    EXPECT_NEAR(metric.analiticsValues[0].second.Value.number, 2.0, 0.05);
    EXPECT_EQ(metric.analiticsValues[1].second.Value.number, 5.0);
}
