// A challenge of the real executable, end to end: from the entry point at the city spawn through the radar run
// down the main avenue (after a look at its board), its reward and result popups, back to free driving; the result
// and the reward are saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "actionphase/collectibles/CIG_DAO.h"
#include "platform/cipher.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/record.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/Data_Persistent.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "SavedFiles.h"

namespace {

std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& wanted, std::size_t from = 0)
{
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == wanted) return i;
    return lines.size();
}

}  // namespace

TEST(ChallengeDrive, TheFirstRadarRunCompletesItsChallengePaysItsRewardAndReturnsToTheDrive)
{
    TempFolder data;
    std::ofstream(data.path / "radar.script") << "5 tap CoppaAcceptButton\n"
                                                  "9 tap ToastLeaderboardButton\n"
                                                  "9 tap ChallengeEntryButton\n"
                                                  "16 tap StartChallengeButton\n"
                                                  "17 hold W 30\n"
                                                  "50 tap BonificationCloseButton\n"
                                                  "52 tap ContinueButton\n"
                                                  "68 quit\n";
    const GameRun run = RunGame("--headless --seconds 70 --data-dir " + data.path.string() +
                                " --drive Free --script " + (data.path / "radar.script").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream logFile(data.path / "torvane.log");
    const std::string log{std::istreambuf_iterator<char>(logFile), {}};
    EXPECT_EQ(log.find("[Error] Script"), std::string::npos) << log;
    EXPECT_EQ(log.find("Leaderboard shown"), std::string::npos)
        << "signed out and offline, the board button opens no board: a sign-in needs the network";

    const auto challenge = ReadSaved<ChallengeInfo_DAO>(data.path / "files" / "ChallengeInfo_DAO_radar_1.txt");
    ASSERT_TRUE(challenge);
    EXPECT_TRUE(challenge->completed());
    EXPECT_GT(challenge->score(), 0.0f);
    auto player = ReadSaved<PlayerInfo_DAO>(data.path / "files" / "PlayerInfo_DAO_.txt");
    ASSERT_TRUE(player);
    // The drive before and after the challenge may pass coins (10 each in the local configuration); the quit
    // keeps them with the rest.
    const auto coins = ReadSaved<CIG_DAO>(data.path / "files" / "CIG_DAO_.txt");
    const int picked = coins ? coins->totalCigPicked() : 0;
    EXPECT_EQ(player->totalSoftCurrency(), 1800 + 10 * picked) << "a fresh profile holds radar_1's reward and its coins";

    const std::vector<std::string> crumbs = CrashReportTexts(data.path);
    const std::size_t challengeLoad = IndexOf(crumbs, "Process Loading\ntype\tadditive\nscene\tLA_05_Challenge_RADAR_01");
    ASSERT_LT(challengeLoad, crumbs.size());
    EXPECT_LT(IndexOf(crumbs, "Process Loading\ntype\tadditive async\nscene\tLV_02Game", challengeLoad), crumbs.size())
        << "continue loads the driving scene again";
    for (const std::string& crumb : crumbs) EXPECT_EQ(crumb.find("#CHALLENGE# entering"), std::string::npos) << crumb;
}
