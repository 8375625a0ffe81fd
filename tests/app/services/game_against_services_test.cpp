// The headless game run against the services app on this machine, and with it stopped: the game finds its
// internet time in the first case and goes on offline in the second, ending its run on time in both.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ServicesServer.h"
#include "TimeService.h"
#include "platform/support/temp_folder.h"

namespace {
struct GameRun {
    int exitCode = -1;
    std::string log;
    std::string crashReport;
    std::chrono::steady_clock::duration took{};
};

GameRun RunGame(const std::string& dataDir, const std::string& servicesUrl)
{
    const std::string command = std::string(TORVANE_GAME_BINARY) + " --headless --seconds 120 --data-dir " +
                                dataDir + " --services-url " + servicesUrl + " > /dev/null 2>&1";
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
}  // namespace

TEST(GameAgainstServices, TheHeadlessGameReadsItsInternetTimeFromTheServicesApp)
{
    ServiceRoutes routes;
    TimeService time;
    time.Register(routes);
    ServicesServer server(std::move(routes));
    ASSERT_EQ(server.Start(0), "");
    TempFolder data;
    const GameRun run = RunGame(data.path(), "http://127.0.0.1:" + std::to_string(server.port()));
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
    EXPECT_LT(run.took, std::chrono::seconds(30));
    EXPECT_NE(run.log.find("InternetTimeUtility: no internet time from"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("InternetTimeUtility: internet time "), std::string::npos) << run.log;
}
