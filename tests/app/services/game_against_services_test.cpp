// The headless game run against the services app on this machine, and with it stopped: the game finds its
// internet time in the first case and goes on offline in the second, ending its run on time in both. With the
// internet time a new player claims the first day of the daily calendar from the home screen; the next day comes
// with the next date of the services app's clock, and the video chain and the new-item list are kept.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "../SavedFiles.h"
#include "PackService.h"
#include "RemoteConfigTemplateService.h"
#include "ServicesServer.h"
#include "ServicesSettings.h"
#include "TimeService.h"
#include "platform/support/temp_folder.h"
#include "playerdata/DailyRewardInfo_DAO.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
struct GameRun {
    int exitCode = -1;
    std::string log;
    std::string crashReport;
    std::chrono::steady_clock::duration took{};
};

GameRun RunGame(const std::string& dataDir, const std::string& servicesUrl, const std::string& extra = {})
{
    const std::string command = "TZ=UTC " + std::string(TORVANE_GAME_BINARY) + " --headless --seconds 120 --data-dir " +
                                dataDir + " --services-url " + servicesUrl + extra + " > /dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    GameRun run;
    run.took = std::chrono::steady_clock::now() - start;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dataDir + "/torvane.log");
    std::stringstream text;
    text << in.rdbuf();
    run.log = text.str();
    std::ifstream report(dataDir + "/crash_reports.jsonl");
    std::stringstream reportText;
    reportText << report.rdbuf();
    run.crashReport = reportText.str();
    return run;
}
// The services app with its time service and the build's asset packs (a fresh run fetches its on-demand packs
// before the consent), and with a settings file the remote configuration's template; the server stopped before
// the services it calls.
struct TimeServicesApp {
    explicit TimeServicesApp(std::string settingsFile = {}) : settings(std::move(settingsFile))
    {
        ServiceRoutes routes;
        time.Register(routes);
        packs.Register(routes);
        if (!settings.path().empty()) {
            EXPECT_EQ(remoteConfig.Reload(), "");
            remoteConfig.Register(routes);
        }
        server = std::make_unique<ServicesServer>(std::move(routes));
    }
    ServicesSettings settings;
    TimeService time{&DateTime::UtcNow, &settings};
    PackService packs{TORVANE_PACKS_DIR, settings};
    RemoteConfigTemplateService remoteConfig{std::string(TORVANE_ASSETS_DIR) + "/services/remote_config_template.json", {}};
    std::unique_ptr<ServicesServer> server;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(server->port()); }
};

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of a preference in the data folder's prefs.json; null when it is not there.
JsonValue StoredPreference(const std::string& dataDir, std::string_view key)
{
    const JsonParse parsed = JsonValue::Parse(ReadText(dataDir + "/prefs.json"));
    const JsonValue* entry = parsed.value ? parsed.value->Find(key) : nullptr;
    const JsonValue* value = entry ? entry->Find("value") : nullptr;
    return value ? *value : JsonValue();
}

bool HasAnalyticsLine(const std::string& dataDir, std::string_view event, std::string_view parameter)
{
    std::ifstream file(dataDir + "/analytics_app.jsonl");
    for (std::string line; std::getline(file, line);) {
        if (line.find(event) != std::string::npos && line.find(parameter) != std::string::npos) return true;
    }
    return false;
}
}  // namespace

TEST(GameAgainstServices, TheHeadlessGameReadsItsInternetTimeFromTheServicesApp)
{
    TimeServicesApp services;
    ASSERT_EQ(services.server->Start(0), "");
    TempFolder data;
    const GameRun run = RunGame(data.path(), services.url());
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("InternetTimeUtility: internet time "), std::string::npos) << run.log;
    EXPECT_NE(run.crashReport.find("InternetTimeUtility: internet time "), std::string::npos) << run.crashReport;
}

TEST(GameAgainstServices, WithTheServicesAppStoppedTheRunGoesOnOfflineAndEnds)
{
    int port = 0;
    {
        ServicesServer server{ServiceRoutes{}};
        ASSERT_EQ(server.Start(0), "");
        port = server.port();
    }   // stopped: the port refuses connections
    TempFolder data;
    const GameRun run = RunGame(data.path(), "http://127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // A refused connection answers at once: the run never waits out the probes' timeouts. The bound leaves room for
    // a sanitizer build on a loaded machine (about 18 s alone there).
    EXPECT_LT(run.took, std::chrono::seconds(60));
    EXPECT_NE(run.log.find("InternetTimeUtility: no internet time from"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("InternetTimeUtility: internet time "), std::string::npos) << run.log;
}

// Day 1 is claimed at once from the home card; a second run the same day finds day 2 waiting, and one on the
// services app's next date finds it claimable. The chain's first period starts in the first run; a damaged list
// of new items reads back as the version's own.
TEST(GameAgainstServices, ANewPlayerClaimsTheFirstDailyRewardFromTheHomeCardAndTheNextOnTheNextDate)
{
    TempFolder data;
    const std::string settingsFile = data.path() + "/services_settings.json";
    std::ofstream(settingsFile) << R"({"clock": {"day_offset": 0}})";
    TimeServicesApp services(settingsFile);
    ASSERT_EQ(services.server->Start(0), "");
    const std::string game = data.path() + "/game";
    std::filesystem::create_directories(game);
    const std::string script = data.path() + "/daily.script";
    std::ofstream(script) << "15 tap CoppaAcceptButton\n"
                             "20 tap DailyRewardCardButton\n"
                             "23 tap DailyRewardClaimButton\n"
                             "26 tap BonificationCloseButton\n"
                             "30 quit\n";
    const DateTime before = DateTime::UtcNow().AddSeconds(-1.0);
    const GameRun run = RunGame(game, services.url(), " --script " + script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("[Error] Script"), std::string::npos) << run.log;
    auto player = ReadSaved<PlayerInfo_DAO>(game + "/files/PlayerInfo_DAO_.txt");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->totalSoftCurrency(), 1000) << "day 1 of the local calendar";
    EXPECT_GE(player->fullChainCooldown(), before) << "the chain's first period starts in this run";
    const auto dayRecord = [&game](int id) {
        return ReadSaved<DailyRewardInfo_DAO>(game + "/files/DailyRewardInfo_DAO_" + std::to_string(id) + ".txt");
    };
    const auto day1 = dayRecord(201);
    auto day2 = dayRecord(202);
    ASSERT_TRUE(day1 && day2);
    EXPECT_EQ(day1->dailyRewardStatus(), DailyRewardStatus::AlreadyClaimed);
    EXPECT_TRUE(day2->currentDailyReward());
    EXPECT_EQ(day2->dailyRewardStatus(), DailyRewardStatus::Blocked) << "day 2 waits for tomorrow";
    EXPECT_TRUE(HasAnalyticsLine(game, "\"pop_up_clicked\"", "\"daily_reward\""));
    const JsonValue chainStep = StoredPreference(game, "Key_video_chain_index");
    ASSERT_TRUE(chainStep.IsNumber());
    EXPECT_EQ(chainStep.AsInt(), 0);
    const JsonValue newItems = StoredPreference(game, "NewItemsConfig");
    ASSERT_EQ(newItems.type(), JsonValue::Type::String);
    const std::string versionList = newItems.AsString();

    const std::string quit = data.path() + "/quit.script";
    std::ofstream(quit) << "20 quit\n";
    ASSERT_EQ(RunGame(game, services.url(), " --script " + quit).exitCode, 0);
    day2 = dayRecord(202);
    ASSERT_TRUE(day2);
    EXPECT_EQ(day2->dailyRewardStatus(), DailyRewardStatus::Blocked) << "the same day";

    JsonParse prefs = JsonValue::Parse(ReadText(game + "/prefs.json"));
    ASSERT_TRUE(prefs.value);
    JsonValue damaged = *prefs.value->Find("NewItemsConfig");
    damaged.Set("value", JsonValue("{\"list\": [\"car_0"));
    prefs.value->Set("NewItemsConfig", std::move(damaged));
    std::ofstream(game + "/prefs.json") << prefs.value->Dump();
    std::ofstream(settingsFile) << R"({"clock": {"day_offset": 1}}   )";
    const GameRun nextDay = RunGame(game, services.url(), " --script " + quit);
    ASSERT_EQ(nextDay.exitCode, 0) << nextDay.log;
    day2 = dayRecord(202);
    ASSERT_TRUE(day2);
    EXPECT_EQ(day2->dailyRewardStatus(), DailyRewardStatus::ReadyToClaim) << "the services app's next date";
    EXPECT_EQ(StoredPreference(game, "NewItemsConfig").AsString(), versionList);
}
