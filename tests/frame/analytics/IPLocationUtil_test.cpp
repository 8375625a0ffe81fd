// The country lookup against two local endpoints: each failure moves on to the next endpoint, a hung request
// counts as failing after its time-out, the key never reaches the log, the first run sets the unit system, and
// after every endpoint failed the lookup starts again when the device comes back online.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EngineHarness.h"
#include "frame/Constants.h"
#include "frame/GameHost.h"
#include "frame/InternetTimeUtility.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "frame/TimeDataInfo.h"
#include "frame/analytics/IPLocationUtil.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "platform/http.h"
#include "platform/log.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
struct LookupReply {
    int status = 200;
    std::string body;
    double hangSeconds = 0.0;
};

struct LookupServer {
    LookupServer()
    {
        server.Get("/json/", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(0, request, response);
        });
        server.Get("/me.json", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(1, request, response);
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LookupServer()
    {
        stop = true;
        server.stop();
        thread.join();
    }
    void Answer(int endpoint, const httplib::Request& request, httplib::Response& response)
    {
        LookupReply reply;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            asked.push_back(endpoint);
            keys.push_back(request.get_param_value("key"));
            reply = replies[endpoint];
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(reply.hangSeconds);
        while (!stop && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        response.status = reply.status;
        response.set_content(reply.body, "application/json");
    }
    std::vector<int> Asked()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return asked;
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::atomic<bool> stop{false};
    LookupReply replies[2];
    std::vector<int> asked;
    std::vector<std::string> keys;
};

struct LookupFixture : testing::Test {
    LookupFixture()
        : http(harness->mainThread(), harness->log()),
          host(GameHostParts{.engine = &harness.engine(), .http = &http})
    {
        IPLocationUtil::urls = {server.base() + "/json/", server.base() + "/me.json"};
        IPLocationUtil::OnIPLocated.Add(EventKey::Explicit(this), [this](std::string country) { located.push_back(country); });
        IPLocationUtil::OnIPLocationFailed.Add(EventKey::Explicit(this), [this] { ++failures; });
        ManagerPlayerData& players = harness.Spawn<ManagerPlayerData>();
        players.profilePlayerInfo->playerPersistentData = &profile;
    }
    ~LookupFixture() override
    {
        if (ManagerPlayerData* players = ManagerPlayerData::instance()) players->profilePlayerInfo->playerPersistentData = nullptr;
    }
    // Frames until the lookup has located a country or failed `failuresWanted` times, at most `seconds` of wall time.
    void RunUntilAnswered(int failuresWanted = 1, double seconds = 5.0)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (located.empty() && failures < failuresWanted && std::chrono::steady_clock::now() < until) {
            harness.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::string LogText()
    {
        std::string text;
        for (const LogEntry& entry : harness->log().Recent()) text += entry.message + "\n";
        return text;
    }
    int InvariantLines()
    {
        int count = 0;
        for (const LogEntry& entry : harness->log().Recent()) count += entry.message == "The culture is the invariant culture.";
        return count;
    }
    IPLocationUtil& Lookup() { return harness.Spawn<IPLocationUtil>(); }

    EngineHarness harness;
    LookupServer server;
    HttpClient http;
    GameHostScope host;
    PlayerInfo_DAO profile;
    std::vector<std::string> located;
    int failures = 0;
};
}  // namespace

// Endpoint 0 refuses with 403: the warning has its prefix and no key, and endpoint 1 gives the country.
TEST_F(LookupFixture, A403FromTheFirstEndpointIsLoggedWithoutTheKeyAndTheSecondIsAsked)
{
    server.replies[0] = {403, "{}", 0.0};
    server.replies[1] = {200, R"({"ip": {"country": "Spain"}, "country_code": "ES"})", 0.0};
    Lookup().Request();
    RunUntilAnswered();
    EXPECT_EQ(server.Asked(), (std::vector<int>{0, 1}));
    ASSERT_EQ(located, std::vector<std::string>{"Spain"});
    EXPECT_EQ(server.keys[0], Constants::IpLookupApiKey()) << "endpoint 0 takes the key";
    const std::string log = LogText();
    EXPECT_NE(log.find("[IP Location] - There was an error getting the data: "), std::string::npos) << log;
    EXPECT_NE(log.find("key=***"), std::string::npos) << log;
    EXPECT_EQ(log.find(Constants::IpLookupApiKey()), std::string::npos) << "the key never reaches the log";
}

// Text that is not JSON and a reply without a country both move on; with nothing left the lookup fails.
TEST_F(LookupFixture, UnreadableRepliesMoveOnAndTheLastFailureIsReported)
{
    server.replies[0] = {200, "<html>", 0.0};
    server.replies[1] = {200, R"({"country": ""})", 0.0};
    Lookup().Request();
    RunUntilAnswered();
    EXPECT_EQ(server.Asked(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(located.empty());
    EXPECT_EQ(failures, 1);
    EXPECT_NE(LogText().find("[IP Location] - Can't deserialize the json received. Error: "), std::string::npos);
}

// The first run sets the unit system from the code; no code logs the invariant culture and keeps the units; a
// later run keeps the player's choice.
TEST_F(LookupFixture, TheFirstRunSetsTheUnitsFromTheCountryCode)
{
    struct Case { const char* body0; bool firstRun; UnitSystem before; UnitSystem after; bool invariant; };
    const Case cases[] = {
        {R"({"country": "United States", "countryCode": "US"})", true, UnitSystem::Metric, UnitSystem::Imperial, false},
        {R"({"country": "Spain", "countryCode": "ES"})", true, UnitSystem::Imperial, UnitSystem::Metric, false},
        {R"({"country": "Spain"})", true, UnitSystem::Imperial, UnitSystem::Imperial, true},
        {R"({"country": "Spain", "countryCode": "ES"})", false, UnitSystem::Imperial, UnitSystem::Imperial, false},
        {R"({"country": "Nowhere", "countryCode": "zz9"})", true, UnitSystem::Imperial, UnitSystem::Imperial, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body0);
        IPLocationUtil::userCountry = std::string();
        located.clear();
        server.replies[0] = {200, c.body0, 0.0};
        TimeDataInfo::firstSession = c.firstRun;
        profile.SetUnits(c.before);
        const int before = InvariantLines();
        Lookup().Request();
        RunUntilAnswered();
        ASSERT_EQ(located.size(), 1u);
        EXPECT_EQ(profile.units(), c.after);
        EXPECT_EQ(InvariantLines() - before, c.invariant ? 1 : 0);
    }
}

// With a country known, a new request announces it again and reports no failure.
TEST_F(LookupFixture, ARequestAfterASuccessAnnouncesTheSameCountry)
{
    server.replies[0] = {200, R"({"country": "Spain", "countryCode": "ES"})", 0.0};
    IPLocationUtil& lookup = Lookup();
    lookup.Request();
    RunUntilAnswered();
    lookup.Request();
    EXPECT_EQ(located, (std::vector<std::string>{"Spain", "Spain"}));
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(server.Asked().size(), 1u);
}

// Each hung request counts as its endpoint failing at the time-out; back online, the lookup starts again at 0.
TEST_F(LookupFixture, HungEndpointsFailAtTheirTimeOutAndTheLookupStartsAgainWhenOnline)
{
    IPLocationUtil::requestTimeoutSeconds = 0.3;
    server.replies[0] = {200, R"({"country": "Spain"})", 5.0};
    server.replies[1] = {200, R"({"ip": {"country": "Spain"}})", 5.0};
    Lookup().Request();
    RunUntilAnswered(1, 4.0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(server.Asked(), (std::vector<int>{0, 1}));
    server.replies[0] = {200, R"({"country": "Spain", "countryCode": "ES"})", 0.0};
    InternetTimeUtility::InternetAvailable.Raise(true);
    RunUntilAnswered(2);
    EXPECT_EQ(located, std::vector<std::string>{"Spain"});
    EXPECT_EQ(server.Asked(), (std::vector<int>{0, 1, 0}));
}

// With both endpoints hung the hub still starts: each request fails at its time-out on the game's clock (about
// 10 s for endpoint 0, then 10 s more for endpoint 1), the failure is announced, and the hub becomes ready.
TEST_F(LookupFixture, HungEndpointsLeaveTheHubReadyAfterBothTimeOuts)
{
    server.replies[0] = {200, R"({"country": "Spain"})", 60.0};
    server.replies[1] = {200, R"({"ip": {"country": "Spain"}})", 60.0};
    RemoteConfig& config = harness.Spawn<RemoteConfig>();
    config.inGameData = config.ReadLocalDefaults();
    config.isRemoteConfigReaded = true;
    ManagerAnalytics& hub = harness.Spawn<ManagerAnalytics>();
    hub.Initialize(nullptr);
    const auto askedAtLeast = [this](std::size_t count) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.Asked().size() < count && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return server.Asked();
    };
    EXPECT_EQ(askedAtLeast(1), std::vector<int>{0});
    harness.seconds(9.5);
    EXPECT_EQ(server.Asked(), std::vector<int>{0}) << "endpoint 0 still has its time";
    harness.seconds(1.0);
    EXPECT_EQ(askedAtLeast(2), (std::vector<int>{0, 1}));
    harness.seconds(9.0);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(hub.pluginState(), PluginState::INITIALIZING);
    harness.seconds(1.0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(hub.pluginState(), PluginState::READY);
    EXPECT_TRUE(located.empty());
}
