// The game's remote-configuration client against the services app's server on 127.0.0.1. Waits are bounded
// polls of the main-thread queue: requests run on the HTTP client's workers and real sockets.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "RemoteConfigTemplateService.h"
#include "RunUntil.h"
#include "ServicesServer.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/remote_config.h"
#include "platform/support/temp_folder.h"

namespace {
using namespace std::chrono_literals;

// Drives the remote-configuration client through real requests to a template service and to routes
// that throttle, fail, garble or delay their answer. The constructor writes the template file,
// registers the routes and starts the server. A test then picks a route with ClientOn and runs one
// fetch to its end with FetchAndWait, which works on the client currently held and so needs one to
// be set first. Handlers run on the server's threads and share their records with the test under
// the mutex, while the client's answers arrive when the test drains the queue.
struct OverHttp : ::testing::Test {
    OverHttp()
    {
        log.SetHandler(std::make_shared<StreamLogHandler>("", false));
        EXPECT_TRUE(Files::WriteAllText(templateFile, R"({"version": 3, "parameters": {"remote_config_version": 12}})"));
        ServiceRoutes routes;
        templates.Register(routes);
        // Passes the request to the real template service and notes what was asked and answered. A
        // request without the tag header is noted as an empty text.
        routes.Add("GET", "/count", [this](const ServiceRequest& request) {
            ServiceResponse response = templates.Get(request);
            std::lock_guard lock(mutex);
            ++requests;
            const std::string* tag = request.Header("if-none-match");
            seen.push_back({tag ? *tag : "", response.status});
            return response;
        });
        routes.Add("GET", "/throttled", [](const ServiceRequest&) { return ServiceResponse{429, {}, "{}"}; });
        routes.Add("GET", "/broken", [](const ServiceRequest&) { return ServiceResponse{500, {}, "{}"}; });
        routes.Add("GET", "/garbled", [](const ServiceRequest&) { return ServiceResponse{200, {}, R"({"version": 1, "param)"}; });
        routes.Add("GET", "/slow", [this](const ServiceRequest&) {
            std::unique_lock lock(mutex);
            // Holds the answer for up to 5 s, far beyond the client's time-out in the test, unless
            // the destructor releases it sooner. The wait gives the mutex up meanwhile, so others
            // can take it.
            release.wait_for(lock, 5s, [this] { return released; });
            return ServiceResponse{200, {}, R"({"version": 1, "parameters": {}})"};
        });
        server = std::make_unique<ServicesServer>(std::move(routes));
        EXPECT_EQ(server->Start(0), "");
    }
    ~OverHttp() override
    {
        {
            // Set under the mutex, so a handler that has just checked the flag and is about to
            // wait cannot miss the wake-up that follows.
            std::lock_guard lock(mutex);
            released = true;
        }
        release.notify_all();
        client.reset();
        // The release has to come first, or the stop could be held up by a waiting handler. The
        // explicit stop matters because the mutex and records are declared after the server and
        // would be destroyed before it. It also runs after a test that has stopped the server
        // itself.
        server->Stop();
    }

    // Replaces the client held so far, so a reference from an earlier call is no longer valid.
    RemoteConfigClient& ClientOn(const std::string& path, double timeoutSeconds = 5.0)
    {
        const std::string url = "http://127.0.0.1:" + std::to_string(server->port()) + path;
        client = std::make_unique<RemoteConfigClient>(MakeHttpRemoteConfigSource(http, url, timeoutSeconds), queue, log,
                                                      RemoteConfigSettings{});
        return *client;
    }
    // With the default expiry of 0 a repeated fetch goes to the service again instead of resting
    // on the last result. If no answer comes within 10 s the result is Pending, which no test
    // expects.
    RemoteConfigFetchStatus FetchAndWait(double expiry = 0)
    {
        std::optional<RemoteConfigFetchStatus> status;
        client->Fetch(expiry, [&](RemoteConfigFetchStatus s) { status = s; });
        EXPECT_TRUE(RunUntil([&] { queue.Drain(); return status.has_value(); }, 10.0)) << "no answer within 10 s";
        return status.value_or(RemoteConfigFetchStatus::Pending);
    }

    TempFolder folder;
    std::string templateFile = folder / "template.json";
    RemoteConfigTemplateService templates{templateFile, [](const std::string&) {}};
    std::unique_ptr<ServicesServer> server;
    MainThreadQueue queue;
    Logger log;
    HttpClient http{queue, log};
    std::unique_ptr<RemoteConfigClient> client;
    struct Seen {
        std::string ifNoneMatch;
        int status = 0;
    };
    // Atomic because the test reads it without taking the mutex.
    std::atomic<int> requests{0};
    std::vector<Seen> seen;   // under the mutex
    std::mutex mutex;
    std::condition_variable release;
    bool released = false;
};
}  // namespace

TEST_F(OverHttp, FetchesTheTemplateAndAsksAgainWithItsTag)
{
    RemoteConfigClient& rc = ClientOn("/count");
    ASSERT_EQ(FetchAndWait(), RemoteConfigFetchStatus::Success);
    EXPECT_EQ(rc.fetchedVersion(), 3);
    bool activated = false;
    // The answer comes through the queue, so it has to be drained before `activated` is read.
    rc.Activate([&](bool a) { activated = a; });
    queue.Drain();
    EXPECT_TRUE(activated);
    EXPECT_EQ(rc.GetValue("remote_config_version").AsInt64().value, 12);

    EXPECT_EQ(FetchAndWait(), RemoteConfigFetchStatus::Success) << "unchanged";
    // The second fetch did reach the service; its success was not simply taken from what the
    // client held.
    EXPECT_EQ(requests, 2);
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].ifNoneMatch, "");
        EXPECT_EQ(seen[0].status, 200);
        // The expected tag is made from the parsed template written out again, not from the raw
        // text of the file.
        const RemoteConfigTemplate served = *ParseRemoteConfigTemplate(*Files::ReadAllText(templateFile).value).value;
        EXPECT_EQ(seen[1].ifNoneMatch, RemoteConfigEtag(RemoteConfigTemplateText(served))) << "the held template's tag";
        EXPECT_EQ(seen[1].status, 304) << "and the unchanged template is not sent again";
    }
    EXPECT_EQ(rc.fetchedVersion(), 3);
    rc.Activate([&](bool a) { activated = a; });
    queue.Drain();
    EXPECT_FALSE(activated) << "the same template again is nothing new to activate";

    ASSERT_TRUE(Files::WriteAllText(templateFile, R"({"version": 4, "parameters": {"remote_config_version": 13}})"));
    // Moves the modification time clearly ahead, so the edit can be told from the first write even
    // when both fall within the file system's time resolution.
    std::filesystem::last_write_time(templateFile, std::filesystem::file_time_type::clock::now() + 5s);
    EXPECT_EQ(FetchAndWait(), RemoteConfigFetchStatus::Success);
    EXPECT_EQ(rc.fetchedVersion(), 4) << "an edit of the template file is fetched";
}

TEST_F(OverHttp, EveryWayAFetchCanFailIsAFailureWithItsReason)
{
    struct Case { const char* path; RemoteConfigFailureReason reason; };
    // Only the 429 has a reason of its own. A 500, a 200 whose JSON breaks off and a path with no
    // route all count as Error.
    const Case cases[] = {
        {"/throttled", RemoteConfigFailureReason::Throttled},
        {"/broken", RemoteConfigFailureReason::Error},
        {"/garbled", RemoteConfigFailureReason::Error},
        {"/nowhere", RemoteConfigFailureReason::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new client for each path, so a reason left by the previous case cannot satisfy the
        // check.
        RemoteConfigClient& rc = ClientOn(c.path);
        EXPECT_EQ(FetchAndWait(), RemoteConfigFetchStatus::Failure);
        EXPECT_EQ(rc.LastFailureReason(), c.reason);
    }
}

TEST_F(OverHttp, AServiceSlowerThanTheTimeOutIsAFailure)
{
    RemoteConfigClient& rc = ClientOn("/slow", 0.2);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(FetchAndWait(), RemoteConfigFetchStatus::Failure);
    // The 4 s lie between the client's 0.2 s time-out and the 5 s for which the route holds its
    // answer, so a client that waited for the server would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s) << "the time-out ended the wait, not the server";
    EXPECT_EQ(rc.LastFailureReason(), RemoteConfigFailureReason::Error);
}

TEST_F(OverHttp, AServiceThatIsDownIsAFailure)
{
    // Noted before the stop, so the address is one where a server did listen a moment ago.
    const int port = server->port();
    server->Stop();
    // Built by hand because ClientOn asks the server for its port, and the server is already
    // stopped here.
    client = std::make_unique<RemoteConfigClient>(
        MakeHttpRemoteConfigSource(http, "http://127.0.0.1:" + std::to_string(port) + "/count", 2.0), queue, log,
        RemoteConfigSettings{});
    EXPECT_EQ(FetchAndWait(), RemoteConfigFetchStatus::Failure);
    EXPECT_EQ(client->LastFailureReason(), RemoteConfigFailureReason::Error);
}
