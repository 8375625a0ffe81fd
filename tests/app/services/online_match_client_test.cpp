// The game's client of the online services against the services app as its own process: the anonymous sign-in
// and its session kept between runs, the QoS regions asked only with a token of https or this machine, the
// tickets, and a time-out on every request so that a service that hangs ends a step instead of holding it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "ServicesProcess.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/online_match.h"
#include "platform/online_services.h"
#include "platform/support/temp_folder.h"

namespace {
// Runs the game's online client against a services app in its own process, or against a small
// local server that hangs or answers nonsense. Answers come back through the rig's main-thread
// queue, so each helper starts a request and then drains the queue until its callback has set a
// flag. The rig also keeps the session token, which lets two clients of one rig stand for two runs
// of the game. What reached the app is checked in its request log, and what the client wrote in
// the captured log lines.
constexpr const char* kOnlineMatchClientFleet = "7d1c5a52-3f0e-4b8e-9a1d-6e2c0f4b9a17";

// Holds all that a client needs, and must outlive the clients it makes: their token callbacks and
// the log callback point back into it.
class OnlineMatchClientRig {
public:
    explicit OnlineMatchClientRig(const std::string& onlineSettings = "{}")
    {
        // Written before the process starts, since its arguments name this file. The default "{}"
        // gives {"online":{}}, a section with nothing set.
        std::ofstream(folder.path() + "/settings.json") << R"({"online":)" << onlineSettings << "}";
        app = std::make_unique<ServicesProcess>(std::vector<std::string>{TORVANE_SERVICES_BINARY, "--port", "0", "--data-dir",
                                                                         folder.path() + "/data", "--settings",
                                                                         folder.path() + "/settings.json"},
                                                folder.path() + "/requests.log");
        // The callback may come from other threads, so the mutex guards the lines both here and in
        // LogHolds.
        log.AddThreadedCallback([this](const std::string& message, const std::string&, LogType) {
            const std::lock_guard lock(mutex);
            lines.push_back(message);
        });
    }
    // An empty services address means the rig's own app, which must then still be running; a test
    // that uses another server, or has stopped the app, passes the address itself.
    std::unique_ptr<OnlineMatch> Client(double timeoutSeconds = 10.0, std::string hosting = {}, std::string services = {})
    {
        OnlineMatchSettings settings;
        settings.servicesUrl = services.empty() ? app->url() : services;
        settings.hostingUrl = std::move(hosting);
        settings.timeoutSeconds = timeoutSeconds;
        settings.loadSessionToken = [this] { return kept; };
        settings.saveSessionToken = [this](const std::string& token) { kept = token; };
        return MakeHttpOnlineMatch(http, log, settings);
    }
    // Callbacks run inside this loop, on the test's own thread, so the flags they set need no
    // lock. The condition is asked once more after the deadline, so an answer delivered by the
    // last drain still counts.
    bool Until(const std::function<bool()>& done, double seconds = 10.0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            queue.Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // The online services' initialiser against the app at the address: its error, "" once it is up.
    std::string Initialise(const std::string& url)
    {
        std::unique_ptr<OnlineServices> services = MakeHttpOnlineServices(http, queue, url, 2.0);
        int answers = 0;
        // Not empty from the start, so that a callback that never comes cannot pass for the empty
        // text of a success.
        std::string result = "no answer";
        for (int caller = 0; caller < 2; ++caller) {   // both callers of one start hear the same answer
            services->Initialize([&](const std::string& error) {
                result = error;
                ++answers;
            });
        }
        // Nothing has drained the queue yet, so no answer can have been delivered and the state
        // must still be the middle one.
        EXPECT_EQ(services->State(), OnlineServicesState::Initializing);
        EXPECT_TRUE(Until([&] { return answers == 2; }, 5.0));
        EXPECT_EQ(services->State(), result.empty() ? OnlineServicesState::Initialized : OnlineServicesState::Uninitialized);
        return result;
    }
    // An empty result means success, which is why the tests expect false from it. A missing answer
    // would leave it empty too, so the wait is checked separately.
    std::optional<OnlineError> SignIn(OnlineMatch& client)
    {
        bool done = false;
        std::optional<OnlineError> result;
        client.SignInAnonymously([&](std::optional<OnlineError> error) {
            result = error;
            done = true;
        });
        EXPECT_TRUE(Until([&] { return done; }));
        return result;
    }
    // Gives the body on success and the error on failure; the callers look at both halves to tell
    // which came.
    std::pair<std::optional<std::string>, std::optional<OnlineError>> Regions(OnlineMatch& client)
    {
        bool done = false;
        std::pair<std::optional<std::string>, std::optional<OnlineError>> result;
        client.GetQoSRegions(kOnlineMatchClientFleet, [&](std::optional<std::string> body, std::optional<OnlineError> error) {
            result = {body, error};
            done = true;
        });
        EXPECT_TRUE(Until([&] { return done; }));
        return result;
    }
    // Reads the file afresh on each call, so that polling it sees requests logged since the last
    // look.
    std::vector<std::string> Requests() const
    {
        std::ifstream in(folder.path() + "/requests.log");
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);) found.push_back(line);
        return found;
    }
    bool LogHolds(const std::string& text)
    {
        const std::lock_guard lock(mutex);
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    TempFolder folder;
    std::unique_ptr<ServicesProcess> app;
    MainThreadQueue queue;
    Logger log;
    HttpClient http{queue, log};
    std::string kept;   // the session token store of the client
    std::mutex mutex;
    std::vector<std::string> lines;
};

// Takes the player id from the client, so the client has to be signed in before the ticket is
// built.
OnlineTicket OnlineMatchClientTicket(const OnlineMatch& client, std::string checklist = "public")
{
    return {{{client.PlayerId(), {std::move(checklist)}, "1.0", {{"c4a0e2f8-1b7d-4e39-8f56-2a9d3c71e0b4", 0.0, 50.0}}}}, "freeMode"};
}
}  // namespace

TEST(OnlineMatchClient, SignInKeepsItsSessionSoALaterRunIsTheSamePlayer)
{
    OnlineMatchClientRig rig;
    std::string first;
    {
        auto client = rig.Client();
        bool signedIn = false;
        client->SignedIn.Add(EventKey::Explicit(&signedIn), [&signedIn] { signedIn = true; });
        EXPECT_FALSE(client->SessionTokenExists());
        EXPECT_FALSE(rig.SignIn(*client));
        EXPECT_TRUE(signedIn);
        EXPECT_TRUE(client->IsSignedIn() && client->IsAuthorized());
        first = client->PlayerId();
        EXPECT_FALSE(first.empty());
        EXPECT_FALSE(rig.kept.empty());
        // Neither the access token nor the stored session token may show up in any captured log
        // line.
        EXPECT_FALSE(rig.LogHolds(client->AccessToken()));
        EXPECT_FALSE(rig.LogHolds(rig.kept));
    }
    // The first client is gone by now; the kept token is all that ties this one to the same
    // player.
    auto later = rig.Client();
    EXPECT_TRUE(later->SessionTokenExists());
    EXPECT_FALSE(rig.SignIn(*later));
    EXPECT_EQ(later->PlayerId(), first);
}

TEST(OnlineMatchClient, RegionsAreAskedOnlyWithATokenOverHttpsOrOfThisMachine)
{
    OnlineMatchClientRig rig;
    auto client = rig.Client();
    const auto beforeSignIn = rig.Regions(*client);
    EXPECT_FALSE(beforeSignIn.first);
    ASSERT_TRUE(beforeSignIn.second);
    ASSERT_FALSE(rig.SignIn(*client));
    // Only the hosting address differs: the sign-in still goes to the rig's app and succeeds, so
    // the refusal below is due to the plain remote address and not to a missing token.
    auto remote = rig.Client(10.0, "http://example.com");
    ASSERT_FALSE(rig.SignIn(*remote));
    const auto plainRemote = rig.Regions(*remote);
    EXPECT_FALSE(plainRemote.first);
    // Has to come before the successful call below, whose own request would add such a line.
    for (const std::string& line : rig.Requests()) EXPECT_EQ(line.find("qos-regions"), std::string::npos) << line;

    const auto regions = rig.Regions(*client);
    ASSERT_TRUE(regions.first) << (regions.second ? regions.second->text : "");
    EXPECT_NE(regions.first->find("europe-west1"), std::string::npos);
}

TEST(OnlineMatchClient, TicketIsCreatedPolledAndDeleted)
{
    OnlineMatchClientRig rig;
    auto client = rig.Client();
    ASSERT_FALSE(rig.SignIn(*client));
    std::optional<std::string> id;
    bool created = false;
    client->CreateTicket(OnlineMatchClientTicket(*client), [&](std::optional<std::string> ticket, std::optional<OnlineError>) {
        id = ticket;
        created = true;
    });
    ASSERT_TRUE(rig.Until([&] { return created; }));
    ASSERT_TRUE(id);
    bool answered = false;
    std::optional<OnlineTicketStatus> status;
    client->GetTicketStatus(*id, [&](std::optional<OnlineTicketStatus> reply, std::optional<OnlineError>) {
        status = reply;
        answered = true;
    });
    ASSERT_TRUE(rig.Until([&] { return answered; }));
    ASSERT_TRUE(status && status->assignment);
    // Only the range is checked, so the test does not depend on which of the four values the app
    // answers with.
    EXPECT_GE(status->assignment->status, 1);
    EXPECT_LE(status->assignment->status, 4);
    // Deleting takes no callback, so the app's request log is polled for the call instead.
    client->DeleteTicket(*id);
    EXPECT_TRUE(rig.Until([&] {
        for (const std::string& line : rig.Requests())
            if (line.find("DELETE /online/v1/tickets/" + *id) != std::string::npos) return true;
        return false;
    }));

    // Reset before the flag is used again; left true, it would end the next wait before any answer
    // came.
    answered = false;
    std::optional<OnlineError> refused;
    // Joined to the tickets path unchanged, this id would lead from /online/v1/tickets/../sign-in
    // to /online/v1/sign-in, another endpoint. It has to end in an error.
    client->GetTicketStatus("../sign-in", [&](std::optional<OnlineTicketStatus>, std::optional<OnlineError> error) {
        refused = error;
        answered = true;
    });
    ASSERT_TRUE(rig.Until([&] { return answered; }));
    EXPECT_TRUE(refused);
}

TEST(OnlineMatchClient, AHangingServiceEndsEachRequestAtItsTimeOut)
{
    std::atomic<bool> stop{false};
    httplib::Server hanging;
    hanging.Post("/online/v1/sign-in", [&stop](const httplib::Request&, httplib::Response& response) {
        // Five seconds is longer than both the client's time-out of 0.5 and the bound of three
        // checked below, so a client that waited for the answer would fail the test.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!stop && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        response.set_content("{}", "application/json");
    });
    const int port = hanging.bind_to_any_port("127.0.0.1");
    std::thread serving([&hanging] { hanging.listen_after_bind(); });
    {
        OnlineMatchClientRig rig;
        auto client = rig.Client(0.5, {}, "http://127.0.0.1:" + std::to_string(port));
        const auto started = std::chrono::steady_clock::now();
        const std::optional<OnlineError> error = rig.SignIn(*client);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->reason, "RequestTimeout");
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        EXPECT_FALSE(client->IsSignedIn());
    }
    // Set before the server is stopped, so that a handler still waiting returns at once and does
    // not hold up the join for the rest of its five seconds.
    stop = true;
    hanging.stop();
    serving.join();
}

TEST(OnlineMatchClient, ADownOrNonsenseServiceFailsEveryStep)
{
    httplib::Server nonsense;
    for (const char* path : {"/online/v1/sign-in", "/online/v1/tickets"}) {
        nonsense.Post(path, [](const httplib::Request&, httplib::Response& response) {
            // The status stays at its default of 200, so the client has to notice from the body
            // itself that the answer is of no use.
            response.set_content("<html>maintenance</html>", "text/html");
        });
    }
    const int port = nonsense.bind_to_any_port("127.0.0.1");
    std::thread serving([&nonsense] { nonsense.listen_after_bind(); });
    {
        OnlineMatchClientRig rig;
        auto talksNonsense = rig.Client(2.0, {}, "http://127.0.0.1:" + std::to_string(port));
        const std::optional<OnlineError> signIn = rig.SignIn(*talksNonsense);
        ASSERT_TRUE(signIn);
        EXPECT_EQ(signIn->reason, "InvalidResponse");
        EXPECT_FALSE(talksNonsense->IsSignedIn());

        // Noted while the app still exists: after the reset below there is no process object left
        // to ask for its port.
        const int gone = rig.app->port();
        const std::string goneUrl = "http://127.0.0.1:" + std::to_string(gone);
        // Succeeding here first shows that the address is right, so the failure after the reset is
        // due to the stopped app.
        EXPECT_EQ(rig.Initialise(goneUrl), "");   // the app still runs
        rig.app.reset();   // nothing listens there any more
        auto down = rig.Client(2.0, {}, goneUrl);
        EXPECT_NE(rig.Initialise(goneUrl), "");
        const std::optional<OnlineError> downSignIn = rig.SignIn(*down);
        ASSERT_TRUE(downSignIn);
        EXPECT_EQ(downSignIn->reason, "NetworkError");
    }
    nonsense.stop();
    serving.join();
}
