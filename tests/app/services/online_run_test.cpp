// The headless game with --online quick against the services app as its own process: after the consent it signs
// in, finds its region, gets a server from a quick ticket and loads the online level; a later run on the same data
// folder signs in as the same player.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "ServicesProcess.h"
#include "platform/support/temp_folder.h"

namespace {
std::string OnlineRunText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int OnlineRunGame(const std::string& dataDir, const std::string& servicesUrl, const std::string& script, int seconds)
{
    const std::string command = std::string(TORVANE_GAME_BINARY) + " --headless --seconds " + std::to_string(seconds) +
                                " --data-dir " + dataDir + " --services-url " + servicesUrl + " --online quick --script " +
                                script + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The player of the log's last sign-in line.
std::string OnlineRunPlayer(const std::string& log)
{
    static const std::regex line(R"(\[AUTH\] - Sign in anonymously succeeded! - PlayerID: (\S+))");
    std::string player;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) player = (*it)[1].str();
    return player;
}
}  // namespace

TEST(OnlineRun, QuickMatchLoadsTheOnlineLevelAndALaterRunIsTheSamePlayer)
{
    TempFolder folder;
    ServicesProcess app({TORVANE_SERVICES_BINARY, "--port", "0", "--data-dir", folder.path() + "/services"});
    ASSERT_GT(app.port(), 0);
    const std::string data = folder.path() + "/game";
    std::ofstream(folder.path() + "/first.txt") << "15 tap CoppaAcceptButton\n34 quit\n";
    ASSERT_EQ(OnlineRunGame(data, app.url(), folder.path() + "/first.txt", 40), 0);
    const std::string log = OnlineRunText(data + "/torvane.log");
    const std::string player = OnlineRunPlayer(log);
    ASSERT_FALSE(player.empty()) << "no sign-in line";
    EXPECT_EQ(log.find("Connection not approved"), std::string::npos);
    const std::string report = OnlineRunText(data + "/crash_reports.jsonl");
    EXPECT_NE(report.find("LV_02Game"), std::string::npos);
    EXPECT_NE(report.find("LA_02_SceneCITY"), std::string::npos);

    std::ofstream(folder.path() + "/again.txt") << "20 quit\n";
    ASSERT_EQ(OnlineRunGame(data, app.url(), folder.path() + "/again.txt", 25), 0);
    const std::string again = OnlineRunText(data + "/torvane.log");
    EXPECT_EQ(OnlineRunPlayer(again), player);
    EXPECT_NE(again.find("[AUTH] - Session token already cached!"), std::string::npos);
}
