// The headless game run against the services app on this machine, and with it stopped: the game finds its
// internet time in the first case and goes on offline in the second, ending its run on time in both. With the
// internet time a new player claims the first day of the daily calendar from the home screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "../SavedFiles.h"
#include "PackService.h"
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
    const std::string command = std::string(TORVANE_GAME_BINARY) + " --headless --seconds 120 --data-dir " +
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
// The services app with its time service and the build's packs (a fresh run fetches its missing packs before the
// consent), the server stopped before the services it calls.
struct TimeServicesApp {
    TimeService time;
    ServicesSettings settings;
    PackService packs{TORVANE_BUILT_PACKS_DIR, settings};
    std::unique_ptr<ServicesServer> server;

    TimeServicesApp()
    {
        ServiceRoutes routes;
        time.Register(routes);
        packs.Register(routes);
        server = std::make_unique<ServicesServer>(std::move(routes));
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server->port()); }
};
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

TEST(GameAgainstServices, ANewPlayerClaimsTheFirstDailyRewardFromTheHomeCard)
{
    TimeServicesApp services;
    ASSERT_EQ(services.server->Start(0), "");
    TempFolder data;
    const std::string script = data.path() + "/daily.script";
    std::ofstream(script) << "15 tap CoppaAcceptButton\n"
                             "20 tap DailyRewardCardButton\n"
                             "23 tap DailyRewardClaimButton\n"
                             "26 tap BonificationCloseButton\n"
                             "30 quit\n";
    const GameRun run = RunGame(data.path(), services.url(), " --script " + script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("[Error] Script"), std::string::npos) << run.log;
    auto player = ReadSaved<PlayerInfo_DAO>(data.path() + "/files/PlayerInfo_DAO_.txt");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->totalSoftCurrency(), 1000) << "day 1 of the local calendar";
    const auto day1 = ReadSaved<DailyRewardInfo_DAO>(data.path() + "/files/DailyRewardInfo_DAO_201.txt");
    const auto day2 = ReadSaved<DailyRewardInfo_DAO>(data.path() + "/files/DailyRewardInfo_DAO_202.txt");
    ASSERT_TRUE(day1 && day2);
    EXPECT_EQ(day1->dailyRewardStatus(), DailyRewardStatus::AlreadyClaimed);
    EXPECT_TRUE(day2->currentDailyReward());
    EXPECT_EQ(day2->dailyRewardStatus(), DailyRewardStatus::Blocked) << "day 2 waits for tomorrow";
}
