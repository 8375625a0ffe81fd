// The post-consent start-up against a configuration service on 127.0.0.1 (the services app's server class):
// a served template of the local version is fetched and used; a service that is down, slow past the request
// time-out, or answers with a body that is no template leaves the game on the local set, and start-up
// completes. Waits are bounded: the requests run on real sockets and threads.
#include <condition_variable>
#include <mutex>

#include "RemoteConfigStartup.h"
#include "RemoteConfigTemplateService.h"
#include "ServicesServer.h"
#include "frame/OnlineServicesSettings.h"

namespace {
using FinalData = RemoteConfig::FinalData;

// Serving, Down, Slow and Broken stand for a good template, a refused connection, an answer later
// than the request time-out, and a body that cannot be parsed.
enum class Service { Serving, Down, Slow, Broken };

struct OverHttpCase {
    const char* name;
    Service service;
};

// Runs a real server per case and points the start-up at it. StartService picks the routes by kind
// and returns the address; TearDown lets a waiting handler go before it stops the server.
class OverHttp : public RemoteConfigStartup, public ::testing::WithParamInterface<OverHttpCase> {
protected:
    void TearDown() override
    {
        {
            // The flag is set under the mutex so that a handler about to wait cannot miss the
            // wake-up.
            std::lock_guard lock(mutex);
            released = true;
        }
        release.notify_all();
        // The handlers use the mutex and the condition, which are destroyed before the server
        // member, so the server must be stopped here. It is null if the test ended before
        // StartService.
        if (server) server->Stop();
        RemoteConfigStartup::TearDown();
    }

    // The base address of a service of the given kind.
    std::string StartService(Service kind)
    {
        ServiceRoutes routes;
        const std::string path(kRemoteConfigServicePath);
        switch (kind) {
        case Service::Serving:
            EXPECT_EQ(templates.Reload(), "");
            templates.Register(routes);
            break;
        case Service::Down:
            break;
        case Service::Slow:
            routes.Add("GET", path, [this](const ServiceRequest&) {
                std::unique_lock lock(mutex);
                // Waits far beyond the 0.2 s the request allows, but for 5 s at most, and TearDown
                // cuts it short.
                release.wait_for(lock, std::chrono::seconds(5), [this] { return released; });
                return ServiceResponse{200, {}, R"({"version": 1, "parameters": {}})"};
            });
            break;
        case Service::Broken:
            // The status is 200 and the JSON is cut off, so the failure has to come from reading
            // the body.
            routes.Add("GET", path, [](const ServiceRequest&) {
                return ServiceResponse{200, {}, R"({"version": 4, "parameters": {"remote_config_version": 1)"};
            });
            break;
        }
        server = std::make_unique<ServicesServer>(std::move(routes));
        // Port 0 lets the system choose a free port, so the address can be built only after the
        // start.
        EXPECT_EQ(server->Start(0), "");
        const std::string url = "http://127.0.0.1:" + std::to_string(server->port());
        // Stopping after the address is known leaves a real port on which this server no longer
        // listens.
        if (kind == Service::Down) server->Stop();
        return url;
    }

    RemoteConfigTemplateService templates{std::string(TORVANE_ASSETS_DIR) + "/services/remote_config_template.json",
                                          [](const std::string&) {}};
    std::unique_ptr<ServicesServer> server;
    std::mutex mutex;
    std::condition_variable release;
    bool released = false;
};
}  // namespace

TEST_P(OverHttp, TheStartUpEndsOnTheServedSetOrTheLocalOne)
{
    const OverHttpCase& c = GetParam();
    OnlineServicesSettings online;
    // The added slash makes RemoteConfigUrl() cope with a base address that ends in one.
    online.servicesUrl = StartService(c.service) + "/";
    online.requestTimeoutSeconds = 0.2;
    UseHttp(online.RemoteConfigUrl(), online.requestTimeoutSeconds);

    InitializationController& controller = StartPostConsentServices();
    ASSERT_TRUE(RunUntil([&] { return controller.postCoppaFinished(); })) << "start-up completes";

    const RemoteConfig& config = *RemoteConfig::instance();
    const FirebaseRemoteConfig& fetcher = *FirebaseRemoteConfig::instance();
    const bool serving = c.service == Service::Serving;
    EXPECT_TRUE(fetcher.initialized());
    EXPECT_EQ(fetcher.CurrentState(), serving ? FirebaseRemoteConfig::InnerState::None
                                              : FirebaseRemoteConfig::InnerState::FetchTiemout)
        << "the request's own time-out, well before the runner's";
    EXPECT_EQ(config.finalData, serving ? FinalData::RemoteOrCache : FinalData::Local);
    // The served template has the local version, so 12 is right in every case; the reward of 250
    // and finalData tell the two sets apart.
    EXPECT_EQ(config.dataVersion, 12);
    EXPECT_EQ(LogCount(serving ? "RemoteConfig: Using cache or remote 12" : "RemoteConfig: Fetch failed, Using json input file"),
              serving ? 1u : 2u)
        << "the local set at the start, and again at the hand-over";
    EXPECT_EQ(config.inGameData->remoteParams.currency_reward, serving ? 250.0f : config.localData->remoteParams.currency_reward);
    const std::string finished = std::string("Finish manager FirebaseRemoteConfig (FirebaseRemoteConfig) ");
    bool reported = false;
    for (const std::string& crumb : Breadcrumbs()) {
        reported |= crumb.starts_with(finished) && crumb.ends_with(serving ? "> READY</color>" : "> NOT_INITIALIZED</color>");
    }
    EXPECT_TRUE(reported) << "the breadcrumb names how the fetcher ended";
    EXPECT_EQ(LastKey("RemoteConfig_State"), "Initialized");
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(RemoteConfig, OverHttp,
                         ::testing::Values(OverHttpCase{"Serving", Service::Serving}, OverHttpCase{"Down", Service::Down},
                                           OverHttpCase{"SlowPastTheTimeOut", Service::Slow},
                                           OverHttpCase{"BrokenJson", Service::Broken}),
                         [](const auto& param) { return std::string(param.param.name); });
