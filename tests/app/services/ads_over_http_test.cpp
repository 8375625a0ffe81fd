// The game's ads network against the services app's ads routes on 127.0.0.1: the served delays kept on the
// game's clock, a shown ad's events as scripted, the log's lines, and what an absent, silent or garbled app gives.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdsService.h"
#include "RunUntil.h"
#include "ServicesServer.h"
#include "ServicesSettings.h"
#include "platform/ads.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/support/temp_folder.h"

namespace {
// Tests the game's ads network against a real server in the same process, on a clock moved by
// hand. Network writes the settings, starts the server and builds the network. The HTTP client and
// the network share one main thread queue, which Until and Advance drain, and served delays are
// measured against now, which stands still until Advance or LoadAndWait moves it. The network's
// log file grows through a whole test and is read back by LogLines and Kinds.
struct AdsOverHttp : ::testing::Test {
    AdsOverHttp() { log.SetHandler(std::make_shared<StreamLogHandler>("", false)); }
    ~AdsOverHttp() override
    {
        // The network is dropped before its server stops. The server pointer is null when a test
        // ran without the app.
        network.reset();
        if (server) server->Stop();
    }

    // The app with the given "ads" section; none: nothing listens at the address.
    AdsNetwork& Network(std::optional<std::string> section, double timeoutSeconds = 10.0)
    {
        // Used only when no section is given; otherwise the port the server picked replaces it.
        int port = 1;
        if (section) {
            EXPECT_TRUE(Files::WriteAllText(settingsFile, R"({"ads": )" + *section + "}"));
            ServiceRoutes routes;
            service.Register(routes);
            server = std::make_unique<ServicesServer>(std::move(routes));
            // Port 0 lets the system choose a free port, so the address can be built only after
            // Start. An empty string from Start means that it succeeded.
            EXPECT_EQ(server->Start(0), "");
            port = server->port();
        }
        // The clock is a lambda that reads now through this fixture, so a later change of now
        // reaches the network at once. The returned reference is good until network is reset or
        // replaced by another call.
        network = MakeServicesAdsNetwork(queue, log, http,
                                         {.baseUrl = "http://127.0.0.1:" + std::to_string(port), .logPath = logFile,
                                          .realSeconds = [this] { return now; }, .timeoutSeconds = timeoutSeconds});
        return *network;
    }
    bool Until(const std::function<bool()>& done, double wallSeconds = 10.0)
    {
        // The queue is drained before done is asked, so done sees the effects of callbacks that
        // have just run. The limit counts wall seconds, and now does not move here unless done
        // moves it.
        return RunUntil([&] { queue.Drain(); return done(); }, wallSeconds);
    }
    // Moves the game's clock on and runs what fell due.
    void Advance(double seconds)
    {
        now += seconds;
        // Work run by the first drain may post more work; the second drain gives that its turn
        // within the same step.
        queue.Drain();
        queue.Drain();
    }
    std::optional<AdError> LoadAndWait(AdFormat format, const std::string& unit, AdRequest request = {})
    {
        bool done = false;
        std::optional<AdError> failure;
        // An empty result means the ad loaded. The error is copied, so the result does not depend
        // on the pointer after the callback has returned.
        network->Load(format, unit, request, [&](const AdError* error) {
            done = true;
            if (error) failure = *error;
        });
        // Every poll moves the game's clock by 0.25 s, so a latency of 0.5 s is over after two
        // polls. With a clock at rest a served delay would not run out. Afterwards now has
        // advanced by an amount that depends on the number of polls.
        EXPECT_TRUE(Until([&] { now += 0.25; return done; })) << unit;
        return failure;
    }
    std::vector<JsonValue> LogLines() const
    {
        std::vector<JsonValue> lines;
        const TextRead text = Files::ReadAllText(logFile);
        std::string_view rest = text.value ? std::string_view(*text.value) : std::string_view();
        while (!rest.empty()) {
            // For "a\nb" the first round finds the break at 1, parses "a" and removes two
            // characters. The second finds none, parses "b" and removes the rest, which ends the
            // loop. A line that does not parse stays in the list as a default value, so positions
            // still match the file.
            const std::size_t end = rest.find('\n');
            lines.push_back(JsonValue::Parse(rest.substr(0, end)).value.value_or(JsonValue()));
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
        return lines;
    }
    // Error lines about unreadable answers since the last case.
    std::size_t GarbledLines() const
    {
        std::size_t count = 0;
        // The log keeps entries from earlier cases, so the ones already counted are subtracted:
        // with one seen before and two in the log, this case has one.
        for (const LogEntry& entry : log.Recent()) count += entry.message.find("is not the expected JSON") != std::string::npos;
        return count - garbledSeen;
    }
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        // A line without a kind is given in full, so a failed comparison shows what was written.
        for (const JsonValue& line : LogLines()) kinds.push_back(line.Find("kind") ? line.Find("kind")->AsString() : line.Dump());
        return kinds;
    }

    // The order of these members matters: the paths need the folder, the settings need their path,
    // and the HTTP client needs the queue and the log. The network comes last and is therefore
    // destroyed first.
    TempFolder folder;
    std::string settingsFile = folder / "settings.json";
    std::string logFile = folder / "ads_log.jsonl";
    ServicesSettings settings{settingsFile};
    AdsService service{settings, [](const std::string&) {}};
    std::unique_ptr<ServicesServer> server;
    Logger log;
    MainThreadQueue queue;
    HttpClient http{queue, log};
    double now = 0.0;
    std::size_t garbledSeen = 0;
    std::unique_ptr<AdsNetwork> network;
};

TEST_F(AdsOverHttp, TheServedDelaysRunOnTheGamesClockAndAShownAdFollowsItsScript)
{
    // A click rate of 1 makes the click certain, so the list of events can be compared exactly.
    AdsNetwork& ads = Network(R"({"initialize_seconds": 3, "defaults": {"latency_seconds": 0.5, "close_after_seconds": 2,
        "click_rate": 1, "paid": {"micros": 1500, "currency": "EUR", "precision": 2}, "reward": {"type": "gems", "amount": 5}}})");
    std::optional<AdsInitStatus> status;
    ads.Initialize([&](const AdsInitStatus& answer) { status = answer; });
    // The clock still stands at 0 here, so the answer can arrive but its three seconds cannot
    // pass. That separates waiting for the server from waiting for the served delay.
    ASSERT_TRUE(Until([&] { return queue.Pending() > 0; })) << "the answer is in and waits for its delay";
    EXPECT_FALSE(status) << "the start-up waits for the served delay";
    Advance(3.0);
    ASSERT_TRUE(Until([&] { return status.has_value(); }));
    EXPECT_EQ(status->adapterStates.size(), 5u);
    EXPECT_EQ(status->adapterStates.at("fifth"), "ready");

    EXPECT_EQ(LoadAndWait(AdFormat::Rewarded, "local/rewarded-common", {{{"fourth", "ANDROID_PLACEMENT_2"}}}), std::nullopt);
    ASSERT_TRUE(ads.IsLoaded(AdFormat::Rewarded, "local/rewarded-common"));
    std::vector<std::string> events;
    std::optional<AdValue> paid;
    ads.Show(AdFormat::Rewarded, "local/rewarded-common",
             {.placement = "r_generic", .opened = [&] { events.push_back("opened"); }, .closed = [&] { events.push_back("closed"); },
              .failedToShow = {}, .rewarded = [&](const AdReward& reward) { events.push_back(reward.type + " " + std::to_string(static_cast<int>(reward.amount))); },
              .paid = [&](const AdValue& value) { paid = value; }, .impression = [&] { events.push_back("impression"); },
              .clicked = [&] { events.push_back("clicked"); }});
    // No time passes; this only runs the events that are due at once. The paid callback fills its
    // own variable and so is missing from the events list, though the log has it.
    Advance(0.0);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "clicked"}));
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->valueMicros, 1500);
    EXPECT_EQ(paid->currencyCode, "EUR");
    // 1.9 s is just short of the scripted 2 s, and the next 0.2 s brings the total to 2.1 s. The
    // reward and the close arrive together then, the reward first.
    Advance(1.9);
    EXPECT_EQ(events.size(), 3u) << "open until close_after_seconds";
    Advance(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "clicked", "gems 5", "closed"}));
    EXPECT_FALSE(ads.IsLoaded(AdFormat::Rewarded, "local/rewarded-common")) << "a shown ad is used up";

    // The start-up writes two lines, its request and its outcome, which puts the load at index 2
    // and the show at index 4 in the checks below.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"initialize", "initialize", "load", "loaded", "show", "opened",
                                                 "impression", "paid", "clicked", "rewarded", "closed"}));
    const JsonValue load = LogLines()[2];
    EXPECT_EQ(load.Find("format")->AsString(), "rewarded");
    EXPECT_EQ(load.Find("unit")->AsString(), "local/rewarded-common");
    EXPECT_EQ(load.Find("extras")->Find("fourth")->AsString(), "ANDROID_PLACEMENT_2");
    EXPECT_EQ(LogLines()[4].Find("placement")->AsString(), "r_generic");
}

TEST_F(AdsOverHttp, ABannerStaysLoadedWhileShownAndAnAdWithoutARewardClosesWithout)
{
    AdsNetwork& ads = Network(R"({"defaults": {"latency_seconds": 0, "paid": {"micros": 10, "currency": "USD", "precision": 0}},
        "stingy": {"reward": null, "paid": null}})");
    EXPECT_FALSE(ads.ResponseInfo(AdFormat::Banner, "local/banner-common").has_value()) << "before any fill";
    AdRequest sized;
    sized.bannerHeightPixels = 162.0f;
    ASSERT_EQ(LoadAndWait(AdFormat::Banner, "local/banner-common", sized), std::nullopt);
    EXPECT_EQ(ads.BannerHeightPixels("local/banner-common"), 162.0f) << "the view is as tall as its request made it";
    const std::optional<AdResponseInfo> response = ads.ResponseInfo(AdFormat::Banner, "local/banner-common");
    ASSERT_TRUE(response && response->loadedAdapter) << "the served response reaches the game";
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the id open.
    EXPECT_EQ(response->responseId.rfind("local-response-", 0), 0u) << response->responseId;
    EXPECT_EQ(response->loadedAdapter->adapterClassName, "LocalAdsAdapter");
    EXPECT_EQ(response->loadedAdapter->adUnitMapping.at("ad_unit_id"), "local/banner-common");
    EXPECT_EQ(response->responseExtras.size(), 3u);
    ads.Show(AdFormat::Banner, "local/banner-common", {});
    // Showing the banner again while it is up must add nothing: the log below has a single
    // banner_shown, impression and paid line.
    ads.Show(AdFormat::Banner, "local/banner-common", {});
    Advance(0.0);
    EXPECT_TRUE(ads.IsLoaded(AdFormat::Banner, "local/banner-common"));
    ads.Hide(AdFormat::Banner, "local/banner-common");

    ASSERT_EQ(LoadAndWait(AdFormat::Rewarded, "stingy"), std::nullopt);
    bool rewarded = false;
    bool closed = false;
    ads.Show(AdFormat::Rewarded, "stingy", {.placement = {}, .opened = {}, .closed = [&] { closed = true; }, .failedToShow = {},
                                            .rewarded = [&](const AdReward&) { rewarded = true; }});
    // The section sets no closing time, so the built-in two seconds apply and 2.5 s is enough.
    Advance(2.5);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"load", "loaded", "banner_shown", "impression", "paid", "banner_hidden",
                                                 "load", "loaded", "show", "opened", "impression", "closed"}));
}

TEST_F(AdsOverHttp, LoadFailuresHaveTheCodesOfARealNetwork)
{
    struct Case {
        const char* name;
        std::optional<std::string> section;   // none: no app at the address
        double timeoutSeconds;
        int code;
        // Whether the case must add one log entry about an unreadable answer.
        bool errorLine;
    };
    // The hang of 5 s outlasts the timeout of 0.3 s, so the client gives up first and reports a
    // network error, as it does without an app. In the last two cases the app's answer is readable
    // and itself carries the refusal, so no error line is logged, and the served code 7 reaches
    // the caller unchanged.
    const std::vector<Case> cases{
        {"no app", std::nullopt, 10.0, AdsErrorCode::kNetworkError, false},
        {"no answer in time", R"({"load": {"hang_seconds": 5}})", 0.3, AdsErrorCode::kNetworkError, false},
        {"not JSON", R"({"load": {"body": "<html>busy</html>"}})", 10.0, AdsErrorCode::kInternalError, true},
        {"a server error", R"({"load": {"status": 500}})", 10.0, AdsErrorCode::kInternalError, true},
        {"no fill", R"({"defaults": {"fill": 0}})", 10.0, AdsErrorCode::kNoFill, false},
        {"a served error", R"({"defaults": {"load_error": {"code": 7, "message": "Busy.", "domain": "x"}}})", 10.0, 7, false},
    };
    for (const Case& c : cases) {
        Network(c.section, c.timeoutSeconds);
        const std::optional<AdError> error = LoadAndWait(AdFormat::Interstitial, "local/interstitial-common");
        // The code -1 stands for a load that succeeded, so such a case fails under its own name
        // instead of reading an empty optional.
        EXPECT_EQ(error.value_or(AdError{-1, {}, {}}).code, c.code) << c.name;
        EXPECT_EQ(GarbledLines(), c.errorLine ? 1u : 0u) << c.name;
        EXPECT_EQ(Kinds().back(), "load_failed") << c.name;
        // Same order as in the destructor. Clearing the server pointer as well keeps a later case
        // without an app from stopping this one a second time.
        network.reset();
        if (server) server->Stop();
        server.reset();
        // GarbledLines is already reduced by the old total, so adding it brings the total up to
        // the whole log: after the two unreadable cases it is 0 + 1 + 1 = 2.
        garbledSeen += GarbledLines();
    }
}

TEST_F(AdsOverHttp, WithoutTheAppTheStartUpCompletesWithEveryAdapterNotReady)
{
    AdsNetwork& ads = Network(std::nullopt);
    std::optional<AdsInitStatus> status;
    ads.Initialize([&](const AdsInitStatus& answer) { status = answer; });
    ASSERT_TRUE(Until([&] { return status.has_value(); }));
    ASSERT_EQ(status->adapterStates.size(), 5u);
    for (const auto& [adapter, state] : status->adapterStates) EXPECT_EQ(state, "not_ready") << adapter;
    EXPECT_EQ(LogLines().back().Find("outcome")->AsString(), "not_ready");

    std::optional<std::string> inspector;
    // A null error means the inspector closed normally, which the text "closed" records here.
    ads.OpenAdInspector([&](const AdError* error) { inspector = error ? error->message : "closed"; });
    ASSERT_TRUE(Until([&] { return inspector.has_value(); }));
    EXPECT_NE(*inspector, "closed") << "a network that never started has no inspector to open";
    EXPECT_EQ(Kinds().back(), "inspector");
}

TEST_F(AdsOverHttp, AStartedNetworksInspectorClosesWithoutAnError)
{
    AdsNetwork& ads = Network(R"({})");
    bool started = false;
    ads.Initialize([&](const AdsInitStatus&) { started = true; });
    ASSERT_TRUE(Until([&] { return started; }));
    std::optional<std::string> inspector;
    ads.OpenAdInspector([&](const AdError* error) { inspector = error ? error->message : "closed"; });
    ASSERT_TRUE(Until([&] { return inspector.has_value(); }));
    EXPECT_EQ(*inspector, "closed");
}

TEST_F(AdsOverHttp, AHangingUnitIsNeverAnsweredAndALoadWithoutAnIdSendsNothing)
{
    AdsNetwork& ads = Network(R"({"silent": {"hang": true}})");
    bool answered = false;
    ads.Load(AdFormat::Interstitial, "silent", {}, [&](const AdError*) { answered = true; });
    // The refusal still arrives through the callback, and it does so while the first load is left
    // unanswered.
    std::optional<AdError> refused = LoadAndWait(AdFormat::Interstitial, "");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, AdsErrorCode::kInvalidRequest);
    // The server's answer to the silent unit has to be in before the clock moves. Otherwise a
    // false flag could simply mean that the answer was late.
    http.AwaitAnswers();
    Advance(60.0);
    Advance(60.0);
    EXPECT_FALSE(answered);
}

TEST_F(AdsOverHttp, ConsentCallsAndTheRequestConfigurationAreRecordedWithTheirValues)
{
    AdsNetwork& ads = Network(R"({})");
    ads.SetRequestConfiguration({.testDeviceIds = {"device-1"}, .childDirected = true, .underAgeOfConsent = false});
    ads.SetConsent("second", "setHasUserConsent", "false", false);
    ads.SetRaiseAdEventsOnMainThread(true);
    // The log is read without draining the queue, so these three calls must have written their
    // lines before returning, in the order of the calls.
    const std::vector<JsonValue> lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].Find("outcome")->AsString(), "main_thread");
    EXPECT_TRUE(lines[2].Find("extras")->Find("raise_ad_events_on_main_thread")->AsBool());
    EXPECT_EQ(lines[0].Find("extras")->Find("test_device_ids")->AsArray().at(0).AsString(), "device-1");
    EXPECT_TRUE(lines[0].Find("extras")->Find("child_directed")->AsBool());
    EXPECT_EQ(lines[1].Find("kind")->AsString(), "consent");
    EXPECT_EQ(lines[1].Find("partner")->AsString(), "second");
    EXPECT_EQ(lines[1].Find("call")->AsString(), "setHasUserConsent");
    EXPECT_FALSE(lines[1].Find("granted")->AsBool());
}
}  // namespace
