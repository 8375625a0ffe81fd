// The headless game against the services app's games and push routes: a cloud copy left by one data folder is
// offered to another signed in as the same account and restores it; a gift sent before the start reaches the
// game from the app's own sender only; the launch link opens its screen and a second game hands its link over.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>

#include "../SavedFiles.h"
#include "GamesService.h"
#include "PackService.h"
#include "PushService.h"
#include "RunUntil.h"
#include "RemoteConfigTemplateService.h"
#include "ServicesServer.h"
#include "ServicesSettings.h"
#include "TimeService.h"
#include "platform/json.h"
#include "platform/push.h"
#include "platform/support/temp_folder.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
// Runs the built game as a child process against a services app living inside the test process,
// and judges each run by its exit code and the files it leaves: log, saved records, preferences,
// analytics and crash reports. A test first builds the services app, which starts its server, then
// passes its address and a script of timed taps to the game. Data folders under one temporary
// folder stand for separate installations, while the services app keeps what they share.
std::string GamesRunText(const std::string& path)
{
    // A file that does not exist reads as empty text, so a test may poll for a file the game has
    // yet to create.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The services a fresh game run reaches: time, packs, the remote configuration, games and push.
struct GamesServicesApp {
    explicit GamesServicesApp(const std::string& dataDir)
        : games(dataDir, settings)
    {
        ServiceRoutes routes;
        time.Register(routes);
        packs.Register(routes);
        // Reload answers with an error text, empty on success. A constructor cannot use the ASSERT
        // macros, so a failed load or start is recorded here and the test runs on.
        EXPECT_EQ(remoteConfig.Reload(), "");
        remoteConfig.Register(routes);
        games.Register(routes);
        push.Register(routes);
        server = std::make_unique<ServicesServer>(std::move(routes));
        // Port 0 lets the system pick a free port; url() is of use only after this call, since it
        // reads the port chosen here.
        EXPECT_EQ(server->Start(0), "");
    }
    // Declared before the services because members are built in declaration order and time, packs,
    // games and push are all given these settings.
    ServicesSettings settings;
    TimeService time{&DateTime::UtcNow, &settings};
    PackService packs{TORVANE_PACKS_DIR, settings};
    RemoteConfigTemplateService remoteConfig{std::string(TORVANE_ASSETS_DIR) + "/services/remote_config_template.json", {}};
    GamesService games;
    PushService push{settings};
    // Declared last so that it is destroyed first, while the services its routes call still exist.
    std::unique_ptr<ServicesServer> server;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(server->port()); }
};

struct GamesRun {
    // Stays at -1 when the game did not end by itself, for example when a signal killed it.
    int exitCode = -1;
    std::string log;
};

// The parameters (name, value as text) of the first app-analytics event of that name in the data folder; none
// when there is no such event.
std::optional<std::vector<std::pair<std::string, std::string>>> GamesRunEvent(const std::string& dataDir, std::string_view event)
{
    std::istringstream lines(GamesRunText(dataDir + "/analytics_app.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const JsonParse parsed = JsonValue::Parse(line);
        const JsonValue* name = parsed.value ? parsed.value->Find("event") : nullptr;
        // Lines that do not parse, have no event name or hold one that is not a string are passed
        // over, not treated as failures.
        if (!name || name->type() != JsonValue::Type::String || name->AsString() != event) continue;
        std::vector<std::pair<std::string, std::string>> parameters;
        const JsonValue* list = parsed.value->Find("parameters");
        // A missing or non-array parameter list gives an empty array. The conditional yields a
        // temporary in either case, which the loop keeps alive while it runs.
        for (const JsonValue& item : list && list->type() == JsonValue::Type::Array ? list->AsArray() : JsonValue::Array{}) {
            const JsonValue* key = item.Find("name");
            const JsonValue* value = item.Find("value");
            // Only string values are kept; a number or any other type becomes empty text, as does
            // a missing value.
            parameters.emplace_back(key ? key->AsString() : std::string(),
                                    value && value->type() == JsonValue::Type::String ? value->AsString() : std::string());
        }
        // An event without parameters returns an empty list, which callers can tell from the
        // nullopt of an event that was not found.
        return parameters;
    }
    return std::nullopt;
}

// Blocks until the game has ended, so the files can be read as soon as it returns. The extra
// arguments go after the fixed ones and must start with a space, because they are joined directly
// to the script's path.
GamesRun RunGamesGame(const std::string& dataDir, const GamesServicesApp& services, const std::string& script,
                      const std::string& extra = {})
{
    std::filesystem::create_directories(dataDir);
    // The script lies beside the data folder, not in it: a folder "E" gets "E.script". Creating
    // the folder first also makes sure that the parent exists for this file.
    const std::string scriptFile = dataDir + ".script";
    std::ofstream(scriptFile) << script;
    const std::string command = "TZ=UTC " + std::string(TORVANE_GAME_BINARY) + " --headless --seconds 60 --data-dir " +
                                dataDir + " --services-url " + services.url() + " --script " + scriptFile + extra +
                                " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, GamesRunText(dataDir + "/torvane.log")};
}
}  // namespace

TEST(GamesAgainstServices, AnotherDataFolderSignedInAsTheSameAccountTakesTheCloudCopyAndStartsAgain)
{
    // Folder E makes the account's cloud copy in two runs, one to sign in and one to drive; folder
    // D then starts with nothing but the same account name.
    TempFolder data;
    GamesServicesApp services(data / "services");
    const std::string signIn = "4 tap CoppaAcceptButton\n10 tap TopbarBackButton\n11 tap Tab_Account\n12 tap SignInButton\n";
    const std::string e = data / "E";
    GamesRun run = RunGamesGame(e, services, signIn + "18 quit\n", " --games-account alice");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("Signed in alice"), std::string::npos) << run.log;
    // This script has no sign-in taps. The key is held from second 8 for 20 seconds, to second 28,
    // which leaves four seconds before the quit at 32.
    run = RunGamesGame(e, services, "8 hold W 20\n32 quit\n", " --games-account alice --drive Free");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("Signed in alice"), std::string::npos) << "a returning player signs in by himself";
    const auto driven = ReadSaved<PlayerInfo_DAO>(e + "/files/PlayerInfo_DAO_.txt");
    ASSERT_TRUE(driven);
    // Must be above zero: otherwise the equality at the end could hold for a new player with
    // nothing restored.
    ASSERT_GT(driven->totalMetersDriven(), 0.0f);
    ASSERT_TRUE(Files::Exists(data / "services/games/alice/com.zav.racing_saved_game.savedgame")) << "alice's cloud copy";

    const std::string d = data / "D";
    run = RunGamesGame(d, services, signIn + "16 tap CloudConflictButton\n40 quit\n", " --games-account alice");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("[Error] Script"), std::string::npos) << run.log;
    const std::vector<std::string> breadcrumbs = CrashReportTexts(d);
    // D's game is launched once here, so the second start breadcrumb comes from within the same
    // run.
    EXPECT_EQ(std::count(breadcrumbs.begin(), breadcrumbs.end(), "BenchmarkInitalizer Start"), 2) << "the game started again";
    const auto restored = ReadSaved<PlayerInfo_DAO>(d + "/files/PlayerInfo_DAO_.txt");
    ASSERT_TRUE(restored);
    // Exact equality is right here because D's script never drives, so the restored distance has
    // no reason to grow.
    EXPECT_EQ(restored->totalMetersDriven(), driven->totalMetersDriven());
    // Matches the text of prefs.json with its line breaks and indentation, so a change in how the
    // file is laid out breaks this check too.
    EXPECT_NE(GamesRunText(d + "/prefs.json").find("\"key_cloudRestore\": {\n        \"type\": \"int\",\n        \"value\": 1"),
              std::string::npos);
}

TEST(GamesAgainstServices, AFreeCarSentBeforeTheStartIsGrantedFromTheAppsOwnSenderOnly)
{
    struct Case {
        const char* sender;
        bool granted;
    };
    // A null sender leaves "sender_id" out of the message altogether. Each case gets its own data
    // folder and services app, so no gift carries over.
    for (const Case c : {Case{nullptr, true}, Case{"someone-else", false}}) {
        SCOPED_TRACE(c.sender ? c.sender : "the app's own sender");
        TempFolder data;
        GamesServicesApp services(data / "services");
        // Carries its own trailing comma, so the body stays valid JSON both with the field and
        // without it.
        const std::string sender = c.sender ? std::string(R"("sender_id": ")") + c.sender + "\", " : std::string();
        ASSERT_EQ(services.push.Send(ServiceRequest{"POST", "/push/send", {},
                                                    "{" + sender + R"("notification": {"title": "A gift", "body": "car"},)"
                                                                   R"( "data": {"free_car": "car_005"}})"}).status, 200);
        const std::string game = data / "game";
        const GamesRun run = RunGamesGame(game, services, "4 tap CoppaAcceptButton\n6 tap NewContentCloseButton\n20 quit\n");
        ASSERT_EQ(run.exitCode, 0) << run.log;
        // Expected in both cases: the sender decides over the gift, not over whether the message
        // arrives.
        EXPECT_NE(run.log.find("Notification: A gift"), std::string::npos);
        const auto car = ReadSaved<CarInfo_DAO>(game + "/files/CarInfo_DAO_car_005.txt");
        ASSERT_TRUE(car);
        EXPECT_EQ(car->readyToClaim(), c.granted);
        if (c.granted) EXPECT_EQ(car->unlockReason, CarInfo_DAO::UnlockReason::notification_reward);
        std::istringstream analytics(GamesRunText(game + "/analytics_app.jsonl"));
        bool reported = false;
        for (std::string line; std::getline(analytics, line);) {
            // Both texts must stand on the same line, so that two unrelated events cannot add up
            // to a report.
            reported = reported || (line.find("\"car_ready_to_unlock\"") != std::string::npos && line.find("\"daily_reward\"") != std::string::npos);
        }
        EXPECT_EQ(reported, c.granted) << "the unlock is reported as a daily reward";
        const std::string breadcrumbs = GamesRunText(game + "/crash_reports.jsonl");
        // The garage screen opens only along with a granted car, so its breadcrumb has to be
        // absent in the other case.
        EXPECT_EQ(breadcrumbs.find("ShowScreen UIGarage") != std::string::npos, c.granted);
    }
}

// The launch link opens the game modes after the post-consent services; a second game started meanwhile on the
// same data folder hands its link over and ends at once, and the first logs it.
TEST(GamesAgainstServices, TheLaunchLinkOpensTheGameModesAndASecondGameHandsItsLinkOver)
{
    TempFolder data;
    GamesServicesApp services(data / "services");
    const std::string game = data / "game";
    // RunGamesGame blocks, so the first game gets its own thread. Should an assertion below end
    // the test early, the future's destructor waits for that game before the services and the
    // folder declared above it go away.
    std::future<GamesRun> first = std::async(std::launch::async, [&] {
        // The script has no quit, so this run ends by its time limit, which leaves the second game
        // time to hand over its link.
        return RunGamesGame(game, services, "4 tap CoppaAcceptButton\n", " --deep-link torvane://tle-traffic --seconds 150");
    });
    // Handed over once the launch link's screen is open: a later link names no screen of the start-up.
    ASSERT_TRUE(RunUntil([&] { return GamesRunText(game + "/crash_reports.jsonl").find("ShowScreen UIGameMode") != std::string::npos; }, 30.0));
    // Uses the same data folder, which is how it meets the first game. The link is in single
    // quotes because the shell would otherwise treat the question mark as a wildcard.
    const std::string handOver = std::string(TORVANE_GAME_BINARY) + " --headless --data-dir " + game +
                                 " --deep-link 'torvane://garage?from=mail' > /dev/null 2>&1";
    const int status = std::system(handOver.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The first game's log is read only once that game has ended, and so after the link was handed
    // over.
    const GamesRun run = first.get();
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("Deep link: torvane://garage?from=mail"), std::string::npos) << run.log;
    const auto link = GamesRunEvent(game, "tle_deeplink_gamemodes");
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->empty()) << "reported without parameters";
    const auto start = GamesRunEvent(game, "start_app_data_collect");
    ASSERT_TRUE(start);
    const auto systems = std::find_if(start->begin(), start->end(), [](const auto& p) { return p.first == "systems_init"; });
    ASSERT_NE(systems, start->end());
    EXPECT_TRUE(systems->second.ends_with("100")) << systems->second << ": sign-in and cloud save up";
    EXPECT_EQ(Files::KindOf(game + "/deeplink.sock"), PathKind::None) << "removed at the end";
}
