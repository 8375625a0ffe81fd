// The coin ahead of the city spawn, end to end: a fresh game drives through it, pauses and goes back to the
// game (which saves), and the collectibles record, the player's balance and the old-version store show the
// pickup. A second run of the same drive finds the coin a ghost and pays nothing more for it. A drive that just
// quits, short of the kilometre at which the metres ask for a save of their own, keeps the coin and the metres.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../playerdata/SaveGameRun.h"
#include "GameProcess.h"
#include "actionphase/collectibles/CIG_DAO.h"
#include "actionphase/collectibles/CIG_Persistent.h"
#include "content/drive/CoinPlacements.h"
#include "platform/cipher.h"
#include "platform/files.h"
#include "platform/record.h"
#include "playerdata/Data_Persistent.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "SavedFiles.h"

namespace {

constexpr int kCoinValue = 10;     // the local configuration's input_cig
constexpr int kPlacementVersion = 3;

std::string OldVersionForm(const std::filesystem::path& dataDir)
{
    SaveGameRun reader(dataDir.string());
    ZAV_ObscuredPrefs::Legacy4LoadGame();
    return ZAV_ObscuredPrefs::GetString(CIG_Persistent::keyPref, true);
}

struct Saved {
    CIG_DAO coins;
    int softCurrency = 0;
};

Saved DriveThroughTheCoin(const std::filesystem::path& dataDir)
{
    const auto script = dataDir / "coin.script";
    // The pause shows its interstitial first (loaded at start, open for 2 s), so the return comes 3 s later.
    std::ofstream(script) << "5 tap CoppaAcceptButton\n"
                             "12 hold W 8\n"
                             "28 tap PauseButton\n"
                             "31 tap GoToGameButton\n"
                             "36 quit\n";
    const GameRun run = RunGame("--headless --seconds 40 --data-dir " + dataDir.string() + " --drive Free --script " +
                                script.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto coins = ReadSaved<CIG_DAO>(dataDir / "files" / "CIG_DAO_.txt");
    const auto player = ReadSaved<PlayerInfo_DAO>(dataDir / "files" / "PlayerInfo_DAO_.txt");
    EXPECT_TRUE(coins && player) << run.output;
    if (!coins || !player) return {};
    PlayerInfo_DAO readPlayer = *player;
    return {*coins, readPlayer.totalSoftCurrency()};
}

}  // namespace

TEST(CoinDrive, TheForcedCoinIsPaidOnceSavedAndAGhostOnTheNextRun)
{
    TempFolder data;
    const Saved first = DriveThroughTheCoin(data.path);
    const auto forced = first.coins.owned.find(CoinPlacements::kForcedPlacementID);
    ASSERT_NE(forced, first.coins.owned.end());
    EXPECT_TRUE(forced->second.isOwned);
    EXPECT_TRUE(first.coins.HasPeriod());
    EXPECT_EQ(first.coins.totalCigPicked(), 1);
    EXPECT_EQ(first.coins.lastID, kPlacementVersion);
    EXPECT_EQ(first.softCurrency, kCoinValue);
    const std::string oldForm = OldVersionForm(data.path);
    EXPECT_NE(oldForm.find(std::to_string(CoinPlacements::kForcedPlacementID) + ".True_"), std::string::npos) << oldForm;
    EXPECT_TRUE(oldForm.ends_with("-" + std::to_string(kPlacementVersion))) << oldForm;

    const Saved second = DriveThroughTheCoin(data.path);
    EXPECT_EQ(second.coins.totalCigPicked(), 1);
    EXPECT_EQ(second.softCurrency, first.softCurrency);
    EXPECT_EQ(second.coins.firstTime, first.coins.firstTime);
}

TEST(CoinDrive, ADriveThatQuitsKeepsTheCoinAndTheMetres)
{
    TempFolder data;
    const auto script = data.path / "coin.script";
    std::ofstream(script) << "5 tap CoppaAcceptButton\n"
                             "12 hold W 8\n"
                             "22 quit\n";
    const GameRun run = RunGame("--headless --seconds 30 --data-dir " + data.path.string() + " --drive Free --script " +
                                script.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto coins = ReadSaved<CIG_DAO>(data.path / "files" / "CIG_DAO_.txt");
    const auto player = ReadSaved<PlayerInfo_DAO>(data.path / "files" / "PlayerInfo_DAO_.txt");
    ASSERT_TRUE(coins && player) << run.output;
    EXPECT_EQ(coins->totalCigPicked(), 1);
    PlayerInfo_DAO profile = *player;
    EXPECT_EQ(profile.totalSoftCurrency(), kCoinValue);
    EXPECT_GT(profile.totalMetersDriven(), 50.0f);
    EXPECT_LT(profile.totalMetersDriven(), 1000.0f);
}
