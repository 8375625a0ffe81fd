// The online services of the app as its own process on 127.0.0.1: sign-in, regions, tickets, the allocation of
// child servers and what those servers let in. Ports come from 0, the app is stopped by its pid, every wait has
// a deadline.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <thread>

#include "ServicesProcess.h"
#include "multiplayer/match/ClientConnectionData.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/netobjects.h"
#include "platform/support/temp_folder.h"

namespace {
// The fleet whose regions the app lists; the first test shows that another fleet name gets a 404.
constexpr const char* kFleet = "7d1c5a52-3f0e-4b8e-9a1d-6e2c0f4b9a17";

// The pids of the servers started with a data folder under `root`.
std::vector<int> ServersUnder(const std::string& root)
{
    // Finds the processes through /proc rather than asking the app, so it still works after the
    // app has stopped. Matching the data folder as well as the program name keeps out servers
    // started by other tests.
    std::vector<int> pids;
    DIR* proc = ::opendir("/proc");
    for (dirent* entry = proc ? ::readdir(proc) : nullptr; entry; entry = ::readdir(proc)) {
        // Names that are not numbers, such as "self", give 0 here and are passed over.
        const int pid = std::atoi(entry->d_name);
        if (pid <= 0) continue;
        // A process may end between the listing and this read; the text is then empty and matches
        // nothing. The arguments are separated by zero bytes, which the string keeps, so both
        // searches see the whole command line.
        std::ifstream in("/proc/" + std::string(entry->d_name) + "/cmdline");
        std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (cmdline.find("torvane_server") != std::string::npos && cmdline.find(root + "/servers/") != std::string::npos)
            pids.push_back(pid);
    }
    if (proc) ::closedir(proc);
    return pids;
}

// Asks `done` at least once, then every 50 ms until it holds or the time is up. Callers also use
// `done` to do work on each turn, such as reading a ticket or polling clients. The deadline is
// looked at between calls, so a slow `done` can overrun it.
bool WaitFor(const std::function<bool()>& done, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// One services app with its own data folder and an HTTP client for it. The helpers turn a missing
// reply or field into an empty value instead of failing, so that the test's own assertion reports
// it.
class OnlineApp {
public:
    explicit OnlineApp(const std::string& onlineSettings = "{}")
    {
        // The argument is the inner object: {"max_servers": 0} is written as
        // {"online":{"max_servers": 0}}. The file is closed at the end of this statement, before
        // the process that reads it starts.
        std::ofstream(folder.path() + "/settings.json") << R"({"online":)" << onlineSettings << "}";
        process = std::make_unique<ServicesProcess>(std::vector<std::string>{
            TORVANE_SERVICES_BINARY, "--port", "0", "--data-dir", data(), "--settings", folder.path() + "/settings.json"},
            folder.path() + "/requests.log");
        // Comes after the process, because with port 0 the real port is known only once the app
        // runs.
        client = std::make_unique<httplib::Client>("127.0.0.1", process->port());
        client->set_connection_timeout(5);
        client->set_read_timeout(5);
    }
    std::string data() const { return folder.path() + "/data"; }
    // Ends the app early but leaves the folder, so a test can still read its logs and look for
    // leftover servers.
    void Stop() { process.reset(); }

    JsonValue Json(const httplib::Result& result)
    {
        return result ? JsonValue::Parse(result->body).value.value_or(JsonValue()) : JsonValue();
    }
    // A signed-in player: its id and bearer header.
    std::pair<std::string, httplib::Headers> SignIn()
    {
        // With no session token in the body each call makes a new player, which is how the tests
        // get several.
        const JsonValue reply = Json(client->Post("/online/v1/sign-in", "{}", "application/json"));
        return {reply.Find("playerId") ? reply.Find("playerId")->AsString() : "",
                {{"Authorization", "Bearer " + (reply.Find("accessToken") ? reply.Find("accessToken")->AsString() : "")}}};
    }
    std::string Ticket(const std::string& playerId, const httplib::Headers& auth, const std::string& checklist = "public")
    {
        // The checklist holds either "public", for a quick match, or the code of one particular
        // server. The player id must be the one the bearer token belongs to.
        const std::string body = R"({"players":[{"id":")" + playerId + R"(","attributes":{"Checklist":[")" + checklist +
                                 R"("],"Version":"1.0"},"qosResults":[{"regionId":"r1","packetLoss":0.0,"latency":50.0}]}],"queueName":"freeMode"})";
        const JsonValue reply = Json(client->Post("/online/v1/tickets", auth, body, "application/json"));
        // A refused ticket has no id in its reply and comes back as an empty string.
        return reply.Find("id") ? reply.Find("id")->AsString() : "";
    }
    // The ticket's assignment once it left InProgress (or the last one read at the deadline).
    JsonValue Settled(const std::string& ticket, const httplib::Headers& auth, double seconds = 10)
    {
        JsonValue last;
        WaitFor([&] {
            last = Json(client->Get("/online/v1/tickets/" + ticket, auth));
            // Status 3 is InProgress, so polling goes on; a reply without a status also counts as
            // unsettled. The tests below expect 4 for a found server, 2 for failed and 1 for timed
            // out.
            return last.Find("status") && last.Find("status")->AsInt() != 3;
        }, seconds);
        return last;
    }

    // The order matters: members are destroyed from the last to the first, so the client goes
    // first, then the process, and the folder they use last.
    TempFolder folder;
    std::unique_ptr<ServicesProcess> process;
    std::unique_ptr<httplib::Client> client;
};

// A file that cannot be opened gives an empty string, so a search in it fails the test's
// expectation.
std::string FileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST(OnlineServices, SignInGivesTokensAndASessionTokenTheSamePlayerAgain)
{
    OnlineApp app;
    const JsonValue first = app.Json(app.client->Post("/online/v1/sign-in", "{}", "application/json"));
    ASSERT_NE(first.Find("accessToken"), nullptr);
    EXPECT_EQ(first.Find("expiresIn")->AsInt(), 3600);
    // Sending the session token back must give the same player but a fresh access token.
    const std::string again = R"({"sessionToken":")" + first.Find("sessionToken")->AsString() + "\"}";
    const JsonValue second = app.Json(app.client->Post("/online/v1/sign-in", again, "application/json"));
    EXPECT_EQ(second.Find("playerId")->AsString(), first.Find("playerId")->AsString());
    EXPECT_NE(second.Find("accessToken")->AsString(), first.Find("accessToken")->AsString());
    // Well-formed JSON that is not an object, so the refusal is about its shape and not its
    // syntax.
    const auto bad = app.client->Post("/online/v1/sign-in", "[1]", "application/json");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    EXPECT_NE(app.Json(bad).Find("error"), nullptr);

    const std::string regions = std::string("/v1/fleets/") + kFleet + "/qos-regions";
    EXPECT_EQ(app.client->Get(regions)->status, 401);
    const auto [player, auth] = app.SignIn();
    const auto rows = app.client->Get(regions, auth);
    ASSERT_EQ(rows->status, 200);
    EXPECT_EQ(app.Json(rows).AsArray().at(0).Find("MultiplayRegionName")->AsString(), "europe-west1");
    EXPECT_EQ(app.client->Get("/v1/fleets/other/qos-regions", auth)->status, 404);
    // The app is stopped before its log is read, so nothing more can be added after the check.
    app.Stop();
    const std::string log = FileText(app.folder.path() + "/requests.log");
    EXPECT_EQ(log.find(first.Find("accessToken")->AsString()), std::string::npos) << "no token is logged";
    EXPECT_EQ(log.find(first.Find("sessionToken")->AsString()), std::string::npos);
}

TEST(OnlineServices, QuickTicketsFillAChildServerAndCodesFindTheirServer)
{
    OnlineApp app;
    const auto [player, auth] = app.SignIn();
    const std::string ticket = app.Ticket(player, auth);
    ASSERT_FALSE(ticket.empty());
    // Read straight after creation: the ticket must be answered before a server has been found for
    // it.
    EXPECT_EQ(app.Json(app.client->Get("/online/v1/tickets/" + ticket, auth)).Find("status")->AsInt(), 3) << "InProgress";
    const JsonValue found = app.Settled(ticket, auth);
    ASSERT_EQ(found.Find("status")->AsInt(), 4) << found.Dump();
    EXPECT_EQ(found.Find("ip")->AsString(), "127.0.0.1");
    EXPECT_GT(found.Find("port")->AsInt(), 0);
    EXPECT_EQ(ServersUnder(app.data()).size(), 1u);
    // The match id is also the name of the server's folder under servers.
    const std::string serverName = found.Find("matchId")->AsString();
    EXPECT_NE(FileText(app.data() + "/servers/" + serverName + "/server.jsonl").find(R"("kind":"start")"), std::string::npos);

    const auto [second, secondAuth] = app.SignIn();
    const JsonValue same = app.Settled(app.Ticket(second, secondAuth), secondAuth);
    EXPECT_EQ(same.Find("port")->AsInt(), found.Find("port")->AsInt()) << "the second lands on the same server";

    // The code is taken from the journal's first line, so the text is cut at the first line break
    // before it is parsed.
    const std::string code = JsonValue::Parse(FileText(app.data() + "/servers/" + serverName + "/server.jsonl").substr(0,
        FileText(app.data() + "/servers/" + serverName + "/server.jsonl").find('\n'))).value->Find("code")->AsString();
    const auto [third, thirdAuth] = app.SignIn();
    EXPECT_EQ(app.Settled(app.Ticket(third, thirdAuth, code), thirdAuth).Find("port")->AsInt(), found.Find("port")->AsInt());
    EXPECT_EQ(app.Settled(app.Ticket(third, thirdAuth, "AAAAAA"), thirdAuth).Find("status")->AsInt(), 2) << "Failed";

    const auto deleted = app.client->Delete("/online/v1/tickets/" + ticket, auth);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->status, 200);
    EXPECT_EQ(app.client->Get("/online/v1/tickets/" + ticket, auth)->status, 404);
    // Two kinds of bad body: here a field of the wrong type, on the next line JSON that is cut
    // short. Both must give 400.
    EXPECT_EQ(app.client->Post("/online/v1/tickets", auth, "{\"players\":3}", "application/json")->status, 400);
    EXPECT_EQ(app.client->Post("/online/v1/tickets", auth, "{", "application/json")->status, 400);
    EXPECT_EQ(app.Ticket("someone-else", auth), "") << "a ticket names the signed-in player";

    app.Stop();
    // The servers are processes of their own and may take a moment to end after the app, hence the
    // wait.
    EXPECT_TRUE(WaitFor([&] { return ServersUnder(app.data()).empty(); }, 10)) << "stopping the app stops every server";
}

TEST(OnlineServices, NoRoomForServersTimesOutAndAnIdleServerIsStopped)
{
    {
        // With no servers allowed the ticket can never be filled, and the app itself must give up
        // on it within the 10 s that Settled waits. The block ends this app before the next one
        // starts.
        OnlineApp none(R"({"max_servers": 0})");
        const auto [player, auth] = none.SignIn();
        EXPECT_EQ(none.Settled(none.Ticket(player, auth), auth).Find("status")->AsInt(), 1) << "Timeout";
    }
    // The player gets a server but never connects to it, so the server counts as idle after 1 s;
    // the 15 s below leave room for the stop.
    OnlineApp app(R"({"idle_seconds": 1})");
    const auto [player, auth] = app.SignIn();
    ASSERT_EQ(app.Settled(app.Ticket(player, auth), auth).Find("status")->AsInt(), 4);
    EXPECT_TRUE(WaitFor([&] { return ServersUnder(app.data()).empty(); }, 15)) << "nobody came: stopped";
}

TEST(OnlineServices, AServerTheAppStartedLetsInOnlyItsAssignedPlayers)
{
    // The app's limit is set above the 20 players a server takes, so the app sends all 21 to the
    // same port and the refusal has to come from the server.
    OnlineApp app(R"({"max_players": 40})");
    const auto [player, auth] = app.SignIn();
    const JsonValue found = app.Settled(app.Ticket(player, auth), auth);
    ASSERT_EQ(found.Find("status")->AsInt(), 4);
    const auto port = static_cast<std::uint16_t>(found.Find("port")->AsInt());

    Logger log;
    // Held by pointer so that the references `join` returns stay valid when the vector grows. The
    // logger is declared before them and so outlives them.
    std::vector<std::unique_ptr<NetObjects>> clients;
    // Uses EXPECT because ASSERT returns without a value, which a function returning a reference
    // cannot do.
    const auto join = [&](Bytes payload) -> NetObjects& {
        clients.push_back(std::make_unique<NetObjects>(log));
        EXPECT_TRUE(clients.back()->StartClient("127.0.0.1", port, std::move(payload)));
        return *clients.back();
    };
    // Polls all the clients on every turn before asking `done`, since nothing else in the test
    // drives their connections.
    const auto pump = [&](const std::function<bool()>& done) {
        return WaitFor([&] {
            for (auto& client : clients) client->Poll();
            return done();
        }, 10);
    };
    // Two different refusals: the stranger's payload is well formed but names a player without a
    // ticket here, while the garbage is one byte that cannot be read as a payload at all.
    NetObjects& stranger = join(ClientConnectionData{"not-" + player}.ToPayload());
    NetObjects& garbage = join(Bytes{'x'});
    NetObjects& assigned = join(ClientConnectionData{player}.ToPayload());
    ASSERT_TRUE(pump([&] { return !stranger.IsListening() && !garbage.IsListening() && assigned.IsConnectedClient(); }));
    EXPECT_EQ(stranger.DisconnectReason(), "not assigned");
    EXPECT_EQ(garbage.DisconnectReason(), "bad payload");

    // 19 more assigned players fill the server; the 21st is one too many.
    for (int i = 0; i < 20; ++i) {
        // Each player is settled before joining, because the server lets in only those the app has
        // already assigned to it.
        const auto [other, otherAuth] = app.SignIn();
        ASSERT_EQ(app.Settled(app.Ticket(other, otherAuth), otherAuth).Find("port")->AsInt(), port);
        join(ClientConnectionData{other}.ToPayload());
    }
    // There are 23 clients by now: 20 connected, one refused as full, and the stranger and the
    // garbage, whose other reasons keep them out of both counts.
    ASSERT_TRUE(pump([&] {
        std::size_t connected = 0, refused = 0;
        for (auto& client : clients) {
            connected += client->IsConnectedClient();
            refused += client->DisconnectReason() == "server full";
        }
        return connected == 20 && refused == 1;
    }));
    // Read while the server is still running, so this also shows that refusals and approvals are
    // written as they happen and not only at the end.
    const std::string journal = FileText(app.data() + "/servers/" + found.Find("matchId")->AsString() + "/server.jsonl");
    for (const char* reason : {"not assigned", "bad payload", "server full"})
        EXPECT_NE(journal.find(std::string(R"("reason":")") + reason), std::string::npos) << reason;
    EXPECT_NE(journal.find(R"("playerId":")" + player + "\""), std::string::npos);
}
