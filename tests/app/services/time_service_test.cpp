// The game's internet clock and reachability probe against the services app's time routes on 127.0.0.1.
// Replies arrive from real sockets: waits are bounded drains of the main-thread queue, without game time.
#include <gtest/gtest.h>

#include <chrono>

#include "EngineHarness.h"
#include "ServicesSettings.h"
#include "platform/support/temp_folder.h"
#include "platform/files.h"
#include "RunUntil.h"
#include "ServicesServer.h"
#include "TimeService.h"
#include "frame/GameHost.h"
#include "frame/InternetTimeUtility.h"
#include "platform/device.h"
#include "platform/http.h"

using ZUNO::Managers::InternetState::InternetInitState;

namespace {
const DateTime kServerNow(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);

struct TimeRoutes : testing::Test {
    TimeRoutes()
    {
        ServiceRoutes routes;
        service.Register(routes);
        server = std::make_unique<ServicesServer>(std::move(routes));
        EXPECT_EQ(server->Start(0), "");
        const std::string base = "http://127.0.0.1:" + std::to_string(server->port());
        InternetTimeUtility::defaultTimeServers = {base + TimeService::kTimePath};
        InternetTimeUtility::INTERNET_REQUEST_SERVER = base + TimeService::kReachabilityPath;
        device.ScriptNetworkReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~TimeRoutes() override
    {
        InternetTimeUtility::defaultTimeServers = savedServers;
        InternetTimeUtility::INTERNET_REQUEST_SERVER = savedPage;
    }
    // Lets replies land, then one frame for the routines that wait on them.
    void Settle(const InternetTimeUtility& utility)
    {
        RunUntil([&] { harness->mainThread().Drain(); return !utility.HasRequestInFlight(); }, 1.0);
        harness.frames(1);
    }

    const std::vector<std::string> savedServers = InternetTimeUtility::defaultTimeServers;
    const std::string savedPage = InternetTimeUtility::INTERNET_REQUEST_SERVER;
    TimeService service{[] { return kServerNow; }};
    std::unique_ptr<ServicesServer> server;
    EngineHarness harness;
    Device device;
    HttpClient client{harness->mainThread(), harness->log()};
    GameHostScope scope{GameHostParts{.engine = &harness.engine(), .http = &client, .device = &device}};
};
}  // namespace

TEST(TimeService, TimeAnswersTheHttpDateAndReachabilityNoContent)
{
    TimeService service([] { return kServerNow; });
    const ServiceResponse time = service.Time({});
    EXPECT_EQ(time.status, 200);
    ASSERT_EQ(time.headers.size(), 1u);
    EXPECT_EQ(time.headers[0].first, "date");
    EXPECT_EQ(time.headers[0].second, "Tue, 02 Jan 2024 03:04:05 GMT");
    EXPECT_EQ(TimeService::Reachability({}).status, 204);
}

// The settings' "clock" section moves the date by whole days, read again when the file changes (each version has
// another size, so the change shows within one tick of the file clock); anything but a whole number of days in
// range moves nothing.
TEST(TimeService, TheSettingsDayOffsetMovesTheDateByWholeDays)
{
    TempFolder folder;
    const std::string path = Files::Combine(folder.path(), "settings.json");
    const ServicesSettings settings(path);
    TimeService service([] { return kServerNow; }, &settings);
    struct Case {
        const char* file;
        const char* date;
    };
    const Case cases[] = {
        {R"({"clock": {"day_offset": 1}})", "Wed, 03 Jan 2024 03:04:05 GMT"},
        {R"({"clock": {"day_offset": -2}}  )", "Sun, 31 Dec 2023 03:04:05 GMT"},
        {R"({"clock": {"day_offset": 0.5}})", "Tue, 02 Jan 2024 03:04:05 GMT"},
        {R"({"clock": {"day_offset": "1"}}   )", "Tue, 02 Jan 2024 03:04:05 GMT"},
        {R"({"clock": {"day_offset": 99999999}})", "Tue, 02 Jan 2024 03:04:05 GMT"},
        {R"({"packs": {}})", "Tue, 02 Jan 2024 03:04:05 GMT"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Files::WriteAllText(path, c.file));
        EXPECT_EQ(service.Time({}).headers.at(0).second, c.date) << c.file;
    }
}

TEST_F(TimeRoutes, TheGameReadsTheInternetTimeAndGoesOnlineOverTheRoutes)
{
    auto& utility = harness.Spawn<InternetTimeUtility>();
    utility.CustomInit();
    Settle(utility);
    ASSERT_TRUE(utility.HasTimeFromInternet());
    EXPECT_NEAR((utility.GetTimeFromInternet() - kServerNow.ToLocalTime()).TotalSeconds(), 0.0, 0.05);
    harness.frames(1);
    Settle(utility);   // the probe of the first frame
    EXPECT_TRUE(utility.currentInternetState);
}

TEST_F(TimeRoutes, WithTheServicesAppStoppedTheGameGoesOnOfflineWithoutAHang)
{
    server->Stop();
    auto& utility = harness.Spawn<InternetTimeUtility>();
    utility.CustomInit();
    Settle(utility);
    Settle(utility);
    EXPECT_EQ(utility.internetStateController->currentState, InternetInitState::TryAgain);
    const auto start = std::chrono::steady_clock::now();
    harness.seconds(120.0);   // retries and probes fail at once against a closed port
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(utility.currentInternetState);
    EXPECT_FALSE(utility.HasTimeFromInternet());
}
