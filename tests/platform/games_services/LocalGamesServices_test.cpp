// The game's games-service client against the services app's games routes on 127.0.0.1. Waits are bounded polls
// of the main-thread queue: requests run on the HTTP client's workers and real sockets.
#include <gtest/gtest.h>

#include <optional>

#include "GamesService.h"
#include "RunUntil.h"
#include "ServicesServer.h"
#include "ServicesSettings.h"
#include "platform/files.h"
#include "platform/games_services.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/support/temp_folder.h"

namespace {

using Scores = std::vector<BoardScore>;
using SavedGame = GamesSavedGames::SavedGame;

// Runs the services app and its clients in one process, joined by real HTTP on a local port. Tests
// make clients through Client and use the blocking helpers, which turn a completion into a return
// value.
struct GamesFixture {
    explicit GamesFixture(const std::string& settingsText = "{}")
    {
        // The settings object was built with this path before the file was written, and one test
        // rewrites the file during its run, so the tests rely on the content being read after
        // construction.
        EXPECT_TRUE(Files::WriteAllText(settingsFile, settingsText));
        StartServices();
    }
    ~GamesFixture()
    {
        // Clients go first, while the server, queue and log they work with are still alive; the
        // server then stops before the service behind its routes is destroyed.
        clients.clear();
        server->Stop();
    }

    // A new run of the services app on the same data folder: the boards and saved games stay, the tokens go.
    void StartServices()
    {
        // The old server goes before the service is replaced, because its routes were registered
        // by that service and a late request could reach a destroyed object.
        if (server) server->Stop();
        server.reset();
        service = std::make_unique<GamesService>(folder / "services", settings, [this](const std::string& line) { lines.push_back(line); });
        ServiceRoutes routes;
        service->Register(routes);
        server = std::make_unique<ServicesServer>(std::move(routes));
        // Port 0 lets the system pick a free port, so a restart may change the address. A client
        // keeps the address it was made with, so a test makes its clients after the last restart.
        // An empty string means the start worked.
        EXPECT_EQ(server->Start(0), "");
    }
    // The fixture owns the client. The reference stays good when more clients are added, since the
    // vector moves only the pointers. Without withUrl the address is empty, as when no services
    // app is set up.
    LocalGamesServices& Client(const std::string& account, bool withUrl = true)
    {
        const std::string url = withUrl ? "http://127.0.0.1:" + std::to_string(server->port()) : std::string();
        clients.push_back(MakeLocalGamesServices(http, mainThread, log, {.servicesUrl = url, .account = account}));
        return *clients.back();
    }
    // Completions arrive through the main-thread queue, so each poll drains it first; without
    // that, done would never turn true. A false result means that the time ran out.
    bool Wait(const std::function<bool()>& done)
    {
        return RunUntil([&] { mainThread.Drain(); return done(); }, 10.0);
    }
    // The optional stays empty until the completion runs, which tells a refusal from an answer
    // that has not come yet.
    std::pair<bool, std::string> SignIn(LocalGamesServices& client)
    {
        std::optional<std::pair<bool, std::string>> answer;
        client.Authenticate([&answer](bool ok, const std::string& message) { answer.emplace(ok, message); });
        EXPECT_TRUE(Wait([&] { return answer.has_value(); }));
        return answer.value_or(std::pair<bool, std::string>{false, "no answer"});
    }
    Scores Board(LocalGamesServices& client, const std::string& boardId)
    {
        std::optional<Scores> scores;
        // A failed load becomes an empty list, so the wait ends at once; the caller sees the same
        // result as for an empty board.
        client.LoadBoard(boardId, [&scores](bool ok, const Scores& got) { if (ok) scores = got; else scores.emplace(); });
        EXPECT_TRUE(Wait([&] { return scores.has_value(); }));
        return scores.value_or(Scores{});
    }
    Bytes ReadBack(LocalGamesServices& client, const std::string& name)
    {
        std::optional<Bytes> data;
        // The success flag is ignored, so callers judge by the bytes that come back.
        client.Load(name, [&data](bool, const Bytes& got) { data = got; });
        EXPECT_TRUE(Wait([&] { return data.has_value(); }));
        return data.value_or(Bytes{});
    }
    // The flag turns true on success only, so a refused commit shows up as a wait that runs out.
    // The play time goes in as its own argument and is what the longest-play-time policy compares
    // later.
    void Commit(LocalGamesServices& client, const std::string& name, const std::string& text, double played)
    {
        bool committed = false;
        client.Commit({name, 0.0}, Bytes(text.begin(), text.end()), played,
                      [&committed](bool ok, const SavedGame&) { committed = ok; });
        EXPECT_TRUE(Wait([&] { return committed; }));
    }

    // Declaration order matters from here: the settings path is built from the folder, and the
    // HTTP client from the queue and the log. Destruction runs the other way, so the folder goes
    // last, after everything that works in it.
    TempFolder folder;
    std::string settingsFile = folder / "settings.json";
    ServicesSettings settings{settingsFile};
    std::vector<std::string> lines;
    std::unique_ptr<GamesService> service;
    std::unique_ptr<ServicesServer> server;
    MainThreadQueue mainThread;
    Logger log;
    HttpClient http{mainThread, log, 2};
    std::vector<std::unique_ptr<LocalGamesServices>> clients;
};

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(LocalGamesServices, ScoresAreKeptPerBoardWithTheirAccountAcrossARestartOfTheServicesApp)
{
    GamesFixture fixture;
    LocalGamesServices& alice = fixture.Client("alice");
    ASSERT_TRUE(fixture.SignIn(alice).first);
    // Above 4,294,967,295, the largest unsigned 32-bit value: a score cut to 32 bits on its way
    // would come back as 705,032,704.
    const std::int64_t beyond32Bits = 5'000'000'000;
    std::vector<bool> answers;
    for (const auto& [board, score] : std::vector<std::pair<std::string, std::int64_t>>{
             {"torvane_trial_1", 42500}, {"torvane_radar_1", 75}, {"torvane_trial_1", 41000}, {"torvane_radar_1", beyond32Bits}})
        alice.ReportScore(board, score, [&answers](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(fixture.Wait([&] { return answers.size() == 4; }));
    EXPECT_EQ(answers, std::vector<bool>(4, true));

    // The restart drops the tokens, so the reader is a new client with its own sign-in, and the
    // scores it sees can only come from the data folder.
    fixture.StartServices();
    LocalGamesServices& bob = fixture.Client("bob");
    ASSERT_TRUE(fixture.SignIn(bob).first);
    // Entries keep the order they were reported in, and a lower score does not replace a higher
    // one. This board runs downwards and the next one upwards, so sorting by score either way
    // would fail one of the two checks.
    EXPECT_EQ(fixture.Board(bob, "torvane_trial_1"), (Scores{{"alice", 42500}, {"alice", 41000}}));
    EXPECT_EQ(fixture.Board(bob, "torvane_radar_1"), (Scores{{"alice", 75}, {"alice", beyond32Bits}}));
    EXPECT_EQ(fixture.Board(bob, "torvane_crashable_1"), Scores{});
}

// One request at a time, in order, each answered once with its own completion, never inside the call: a read
// made before an open has answered neither replaces the open's completion nor is lost.
TEST(LocalGamesServices, RequestsAnswerInTheOrderTheyWereMadeEachOnce)
{
    GamesFixture fixture;
    LocalGamesServices& client = fixture.Client("alice");
    std::vector<std::string> heard;
    // Nothing waits for the sign-in to finish. The calls below are made while it is still open and
    // succeed only if they are held back until its answer is in.
    client.Authenticate([&heard](bool ok, const std::string&) { heard.push_back(ok ? "signed in" : "refused"); });
    client.Open("torvane_saved_game", GamesSavedGames::OpenSource::NetworkOnly, GamesSavedGames::ConflictPolicy::KeepBase,
                [&heard](bool ok, const SavedGame& game) { heard.push_back(ok ? "opened " + game.name : "open failed"); });
    client.Save("torvane_saved_game", BytesOf("blob"), [&heard](bool ok) { heard.push_back(ok ? "saved" : "save failed"); });
    client.Load("torvane_saved_game", [&heard](bool ok, const Bytes& data) {
        heard.push_back(ok ? "loaded " + std::string(AsText(data)) : "load failed");
    });
    // This one is meant to fail, in its turn; the list after it must still succeed, so a refused
    // request does not hold up those behind it.
    client.ReportScore("", 2, [&heard](bool ok) { heard.push_back(ok ? "empty board taken" : "empty board refused"); });
    client.List([&heard](bool ok, const std::vector<SavedGame>& games) {
        heard.push_back(ok ? "listed " + std::to_string(games.size()) : "list failed");
    });
    EXPECT_TRUE(heard.empty()) << "never inside the call";
    ASSERT_TRUE(fixture.Wait([&] { return heard.size() == 6; }));
    // One more drain after the sixth answer lets a completion that was queued twice show up as a
    // seventh entry.
    fixture.mainThread.Drain();
    EXPECT_EQ(heard, (std::vector<std::string>{"signed in", "opened torvane_saved_game", "saved", "loaded blob",
                                               "empty board refused", "listed 1"}));
    EXPECT_TRUE(fixture.log.Contains("names no leaderboard"));
}

// Who signs in is the games settings' to say; without a services address sign-in fails at once, and a signed-out
// client's saved-game calls fail without reaching the service.
TEST(LocalGamesServices, SignInFollowsTheGamesSettings)
{
    struct Case {
        const char* settings;
        bool withUrl;
        bool success;
        std::string message;
    };
    // An account that the settings do not mention may sign in. A failure without a message of its
    // own gets "sign-in refused". In the last row the settings would allow the sign-in, and only
    // the address is missing.
    const Case cases[] = {
        {"{}", true, true, ""},
        {R"({"games": {"alice": {"auth": "success"}}})", true, true, ""},
        {R"({"games": {"alice": {"auth": "failure", "message": "no network"}}})", true, false, "no network"},
        {R"({"games": {"alice": {"auth": "failure"}}})", true, false, "sign-in refused"},
        {"{}", false, false, "no games service"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + (c.withUrl ? "" : " without an address"));
        GamesFixture fixture(c.settings);
        LocalGamesServices& client = fixture.Client("alice", c.withUrl);
        EXPECT_FALSE(client.IsAuthenticated());
        EXPECT_EQ(fixture.SignIn(client), (std::pair<bool, std::string>{c.success, c.message}));
        EXPECT_EQ(client.IsAuthenticated(), c.success);
        EXPECT_EQ(client.LocalUserId(), c.success ? "alice" : "");
        EXPECT_FALSE(client.HasSystemFeature("pc_edition"));
        // A refused save is an expected answer here, so the optional keeps it apart from one that
        // has not arrived; a plain bool would make the wait run out.
        std::optional<bool> saved;
        client.Save("torvane_saved_game", BytesOf("blob"), [&saved](bool ok) { saved = ok; });
        ASSERT_TRUE(fixture.Wait([&] { return saved.has_value(); }));
        EXPECT_EQ(*saved, c.success);
    }
}

// A scripted conflict meets the account's next opens; the open's policy settles it: keep-base takes the copy
// from before the last commit, longest-play-time the copy played longer.
TEST(LocalGamesServices, AScriptedConflictIsSettledByTheOpensPolicy)
{
    using Policy = GamesSavedGames::ConflictPolicy;
    struct Case {
        Policy policy;
        double firstPlayed, secondPlayed;
        std::string kept;
    };
    // Each policy runs with the play times both ways round. Keep-base gives "first" for 10 against
    // 5 and for 5 against 10, so play time has no say; longest-play-time changes from "first" to
    // "second" with the larger number.
    const Case cases[] = {
        {Policy::KeepBase, 10, 5, "first"},
        {Policy::KeepBase, 5, 10, "first"},
        {Policy::LongestPlaytime, 10, 5, "first"},
        {Policy::LongestPlaytime, 5, 10, "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept + " kept");
        GamesFixture fixture;
        LocalGamesServices& client = fixture.Client("alice");
        ASSERT_TRUE(fixture.SignIn(client).first);
        fixture.Commit(client, "game", "first", c.firstPlayed);
        fixture.Commit(client, "game", "second", c.secondPlayed);
        // Written after both commits, so there are two copies to choose from when the conflict is
        // met. The 1 is how many opens meet it. The running service must pick up the change, as
        // nothing restarts it.
        ASSERT_TRUE(Files::WriteAllText(fixture.settingsFile, R"({"games": {"alice": {"conflict": 1}}})"));
        std::vector<SavedGame> opened;
        for (int i = 0; i < 2; ++i)
            client.Open("game", GamesSavedGames::OpenSource::NetworkOnly, c.policy,
                        [&opened](bool ok, const SavedGame& game) { if (ok) opened.push_back(game); });
        ASSERT_TRUE(fixture.Wait([&] { return opened.size() == 2; }));
        const double keptPlayed = c.kept == "first" ? c.firstPlayed : c.secondPlayed;
        EXPECT_EQ(opened[0].playedSeconds, keptPlayed);
        EXPECT_EQ(opened[1].playedSeconds, keptPlayed) << "one conflict: the second open meets none";
        // The opens report only the play time, so the content is read as well, to show that the
        // copy chosen is the one the service now stores.
        EXPECT_EQ(fixture.ReadBack(client, "game"), BytesOf(c.kept));
    }
}

// The service takes nothing without a token of its own, and no name that could leave its account's folder.
TEST(LocalGamesServices, TheServiceRefusesUnsignedRequestsAndNamesThatAreNotPlain)
{
    GamesFixture fixture;
    struct Case {
        const char* method;
        std::string path;
        bool withToken;
        int status;
    };
    ServiceRequest signIn{"POST", "/games/v1/accounts/alice/sign-in", {}, ""};
    // The handlers are called directly, with no HTTP client or server between, so a path such as
    // ".." reaches them exactly as written.
    const ServiceResponse signedIn = fixture.service->SignIn(signIn);
    ASSERT_EQ(signedIn.status, 200);
    const JsonParse body = JsonValue::Parse(signedIn.body);
    const std::string token = body.value->Find("token")->AsString();
    // 400 stands for a refused name and 401 for a missing token. Signing in needs no token, so its
    // rows can fail only by the name. "%2e%2e" is ".." once decoded, so the name has to be judged
    // in its decoded form. The last row shows that the token is good, which leaves the name as the
    // reason for the 400s before it.
    const Case cases[] = {
        {"POST", "/games/v1/accounts/../sign-in", false, 400},
        {"POST", "/games/v1/accounts/.alice/sign-in", false, 400},
        {"PUT", "/games/v1/saved/game", false, 401},
        {"GET", "/games/v1/saved/game", false, 401},
        {"GET", "/games/v1/boards/torvane_trial_1", false, 401},
        {"GET", "/games/v1/saved/..", true, 400},
        {"PUT", "/games/v1/saved/%2e%2e", true, 400},
        {"PUT", "/games/v1/saved/game", true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        ServiceRequest request{c.method, c.path, {}, "blob"};
        if (c.withToken) request.headers["authorization"] = "Bearer " + token;
        ServiceResponse response;
        // With no router here the handler is picked by hand: sign-in and boards by their path,
        // then saved games by method, PUT to Commit and anything else to Read.
        if (c.path.ends_with("sign-in")) response = fixture.service->SignIn(request);
        else if (c.path.starts_with("/games/v1/boards/")) response = fixture.service->Board(request);
        else if (std::string(c.method) == "PUT") response = fixture.service->Commit(request);
        else response = fixture.service->Read(request);
        EXPECT_EQ(response.status, c.status) << response.body;
    }
    // ListFiles leaves out folders, so alice/ does not count, while a file written beside it
    // would.
    EXPECT_EQ(Files::ListFiles(fixture.folder / "services/games").value.size(), 0u) << "nothing outside alice/";
}

TEST(LocalGamesServices, AnUnreadableBoardsFileIsKeptAsideAndTheBoardsStartEmpty)
{
    GamesFixture fixture;
    ASSERT_TRUE(Files::CreateDirectory(fixture.folder / "services/games"));
    // The text breaks off inside the array, so it cannot be parsed. The restart below gives a new
    // service that finds the file already there.
    ASSERT_TRUE(Files::WriteAllText(fixture.folder / "services/games/leaderboards.json", "{\"torvane_trial_1\": [1, 2"));
    fixture.StartServices();
    LocalGamesServices& client = fixture.Client("alice");
    ASSERT_TRUE(fixture.SignIn(client).first);
    EXPECT_EQ(fixture.Board(client, "torvane_trial_1"), Scores{});
    // The lines of both runs are gathered here. The first run began on an empty folder and logged
    // nothing, so the one line is about the broken file.
    ASSERT_EQ(fixture.lines.size(), 1u);
    EXPECT_NE(fixture.lines[0].find("cannot be read"), std::string::npos);
    bool taken = false;
    client.ReportScore("torvane_trial_1", 7, [&taken](bool ok) { taken = ok; });
    ASSERT_TRUE(fixture.Wait([&] { return taken; }));
    // Only the new score is there: the boards take reports again, and neither the 1 nor the 2 of
    // the broken file slips in.
    EXPECT_EQ(fixture.Board(client, "torvane_trial_1"), (Scores{{"alice", 7}}));
}

TEST(LocalGamesServices, ShowingBoardsGoesToTheBoardDisplayAndTheLog)
{
    GamesFixture fixture;
    LocalGamesServices& client = fixture.Client("alice");
    // No display is set yet and nobody has signed in, so this call shows only in the log. It is
    // not kept for later either: the display set below never hears of this board.
    client.ShowLeaderboard("torvane_radar_2");
    std::vector<std::string> shown;
    client.SetBoardDisplay([&shown](const std::string& boardId) { shown.push_back(boardId); });
    client.ShowLeaderboard("torvane_radar_3");
    client.ShowAllLeaderboards();
    EXPECT_TRUE(fixture.log.Contains("Leaderboard shown torvane_radar_2"));
    EXPECT_TRUE(fixture.log.Contains("All leaderboards shown"));
    // Showing all the boards names no single one, so it reaches the log but not the display. These
    // calls act at once, so nothing has to be waited for.
    EXPECT_EQ(shown, std::vector<std::string>{"torvane_radar_3"});
}

}  // namespace
