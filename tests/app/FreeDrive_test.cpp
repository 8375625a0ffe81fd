// The drives of the real executable, end to end: started with --drive after the consent, steered by
// a script, it loads the driving scene, shows the HUD and saves the distance driven to the player's and the
// car's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "platform/cipher.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/record.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/Data_Persistent.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "SavedFiles.h"

namespace {

::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    std::size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at] != want) ++at;
        if (at == lines.size()) return ::testing::AssertionFailure() << "missing (or out of order): \"" << want << "\"";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// A saved record as the game reads it back: deciphered and parsed.
std::vector<std::string> CrashReportKinds(const std::filesystem::path& folder)
{
    std::vector<std::string> kinds;
    std::ifstream file(folder / "crash_reports.jsonl");
    for (std::string line; std::getline(file, line);) {
        const JsonParse parsed = JsonValue::Parse(line);
        if (!parsed.value) continue;
        if (const JsonValue* kind = parsed.value->Find("kind")) kinds.push_back(kind->AsString());
    }
    return kinds;
}

}  // namespace

TEST(FreeDrive, AScriptedDriveLoadsTheDrivingSceneShowsTheHudAndSavesTheDistanceTwice)
{
    TempFolder data;
    std::ofstream(data.path / "drive.script") << "5 tap CoppaAcceptButton\n"
                                                  "8 tilt 0.3 0 -1 1\n"
                                                  "12 hold W 28\n"
                                                  "44 quit\n";
    const GameRun run = RunGame("--headless --seconds 45 --data-dir " + data.path.string() +
                                " --drive Free --script " + (data.path / "drive.script").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(CrashReportTexts(data.path),
                        {"Process Loading\ntype\tadditive async\nscene\tLV_02Game", "ShowScreen UIHUD"}));

    const auto player = ReadSaved<PlayerInfo_DAO>(data.path / "files" / "PlayerInfo_DAO_.txt");
    ASSERT_TRUE(player);
    const std::string carFile = "CarInfo_DAO_" + std::string(EnumName(player->selectedCar()).value_or("?")) + ".txt";
    const auto car = ReadSaved<CarInfo_DAO>(data.path / "files" / carFile);
    ASSERT_TRUE(car) << carFile;
    EXPECT_GE(player->totalMetersDriven(), 1000.0f);
    EXPECT_FLOAT_EQ(car->metersDrivenWithThisCar(), player->totalMetersDriven());
}

// The car comes down inside the radar entry point ahead of the city spawn, so its entry panel is up when the
// tap comes; no ad is loaded, so the tap goes straight on to the challenge scene.
TEST(FreeDrive, TheEntryButtonOfTheChallengeAtTheSpawnLoadsItsSceneOverTheDrive)
{
    TempFolder data;
    std::ofstream(data.path / "challenge.script") << "5 tap CoppaAcceptButton\n"
                                                      "14 tap ChallengeEntryButton\n"
                                                      "20 quit\n";
    const GameRun run = RunGame("--headless --seconds 25 --data-dir " + data.path.string() +
                                " --drive Free --script " + (data.path / "challenge.script").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream logFile(data.path / "torvane.log");
    const std::string log{std::istreambuf_iterator<char>(logFile), {}};
    EXPECT_EQ(log.find("[Error] Script"), std::string::npos) << log;
    const std::vector<std::string> crumbs = CrashReportTexts(data.path);
    EXPECT_TRUE(InOrder(crumbs, {"Process Loading\ntype\tadditive async\nscene\tLV_02Game",
                                 "Process Loading\ntype\tadditive\nscene\tLA_05_Challenge_RADAR_01"}));
    for (const std::string& crumb : crumbs) EXPECT_EQ(crumb.find("#CHALLENGE# entering"), std::string::npos) << crumb;
}

TEST(FreeDrive, ADriveInAModeThatCannotBeDrivenIsABadArgument)
{
    const GameRun run = RunGame("--headless --frames 1 --drive Bogus");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--drive takes a game mode that can be driven (Free, Checkpoint, Traffic), not 'Bogus'"),
              std::string::npos)
        << run.output;
}

// Full speed east down the avenue, through the border's cinematic and the swap to the airport, into the wall that closes
// its straight, backing off it before the stuck car would be put back on the road, a repair and the camera
// switch: the wall stops the car, the damage and glass take the hit without a fault report, and the car
// drives again.
TEST(FreeDrive, AFullSpeedHitOnTheEndWallIsSurvivedRepairedAndCounted)
{
    TempFolder data;
    // The border's zone cinematic parks the car for about 10 s on the way; it starts again from rest.
    std::ofstream(data.path / "crash.script") << "5 tap CoppaAcceptButton\n"
                                                  "12 hold W 58\n"
                                                  "71 hold S 6\n"
                                                  "78 tap RepairButton\n"
                                                  "79 tap CameraButton\n"
                                                  "80 quit\n";
    const GameRun run = RunGame("--headless --seconds 82 --data-dir " + data.path.string() +
                                " --drive Free --script " + (data.path / "crash.script").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("no active, interactable button"), std::string::npos) << run.output;
    EXPECT_TRUE(InOrder(CrashReportTexts(data.path), {"Process Loading\ntype\tadditive Sync\nscene\tLA_02_SceneAIRPORT"}));
    const std::vector<std::string> kinds = CrashReportKinds(data.path);
    EXPECT_FALSE(kinds.empty());
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "nonfatal"), 0);

    const auto player = ReadSaved<PlayerInfo_DAO>(data.path / "files" / "PlayerInfo_DAO_.txt");
    ASSERT_TRUE(player);
    // The avenue from the spawn to the end wall, about 920 m, each counted metre credited twice; the car parked by
    // the border's cinematic is not taken for stuck and put back to drive a stretch again.
    EXPECT_GE(player->totalMetersDriven(), 1780.0f);
    EXPECT_LE(player->totalMetersDriven(), 2600.0f) << player->totalMetersDriven();
}

// Down the avenue into the airport border: the border's zone cinematic plays and hands the HUD back, then the
// city sector swaps for the airport behind the loading screen, the road goes on under the car, and neither a
// prop effect nor a prop template is missing on the way.
TEST(FreeDrive, TheAvenueDrivesIntoTheAirportThroughTheSectorSwap)
{
    TempFolder data;
    std::ofstream(data.path / "border.script") << "5 tap CoppaAcceptButton\n"
                                                   "10 hold W 40\n"
                                                   "60 quit\n";
    const GameRun run = RunGame("--headless --seconds 65 --data-dir " + data.path.string() +
                                " --drive Free --script " + (data.path / "border.script").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream logFile(data.path / "torvane.log");
    const std::string log{std::istreambuf_iterator<char>(logFile), {}};
    for (const char* line : {"[Error] Script", "VFX is missing", "Estamos intentando instanciar un prop"}) {
        EXPECT_EQ(log.find(line), std::string::npos) << line;
    }
    EXPECT_TRUE(InOrder(CrashReportTexts(data.path),
                        {"ShowScreen CinematicCanvas", "ShowScreen UIHUD", "ShowScreen UILoadMapSector",
                         "Process Unloading\ntype\tadditive async\nscene\tLA_02_SceneCITY",
                         "Process Loading\ntype\tadditive Sync\nscene\tLA_02_SceneAIRPORT"}));
    const std::vector<std::string> kinds = CrashReportKinds(data.path);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "nonfatal"), 0);
}

// The road of one Traffic drive and back, end to end, and the next drive after it: the consent, a pause with
// a change of controls, back to the game, a second pause and out to the garage; then a Free drive on the same
// data. Both runs happen once for the suite.
class DrivingSessionRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        data = new TempFolder;
        // Each pause shows its interstitial first (open for 2 s), so the taps on the pause screen come 3 s later.
        std::ofstream(data->path / "road.script") << "5 tap CoppaAcceptButton\n"
                                                     "40 tap PauseButton\n"
                                                     "43 tap ControlWheel\n"
                                                     "44 tap GoToGameButton\n"
                                                     "50 tap PauseButton\n"
                                                     "53 tap GoToMainMenuButton\n"
                                                     "58 quit\n";
        first = new GameRun(RunGame("--headless --seconds 60 --data-dir " + data->path.string() +
                                    " --drive Traffic --script " + (data->path / "road.script").string()));
        firstLog = ReadText(data->path / "torvane.log");
        firstCrumbs = new std::vector<std::string>(CrashReportTexts(data->path));
        firstPrefs = ReadText(data->path / "prefs.json");
        std::ofstream(data->path / "next.script") << "10 quit\n";
        second = new GameRun(RunGame("--headless --seconds 12 --data-dir " + data->path.string() +
                                     " --drive Free --script " + (data->path / "next.script").string()));
    }
    static void TearDownTestSuite()
    {
        delete second;
        delete firstCrumbs;
        delete first;
        delete data;
    }
    static std::string ReadText(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::optional<int> PrefInt(const std::string& prefs, std::string_view key)
    {
        const JsonParse parsed = JsonValue::Parse(prefs);
        const JsonValue* entry = parsed.value ? parsed.value->Find(key) : nullptr;
        const JsonValue* value = entry ? entry->Find("value") : nullptr;
        if (!value) return std::nullopt;
        return static_cast<int>(value->AsInt());
    }

    static inline TempFolder* data = nullptr;
    static inline GameRun* first = nullptr;
    static inline std::string firstLog;
    static inline std::vector<std::string>* firstCrumbs = nullptr;
    static inline std::string firstPrefs;
    static inline GameRun* second = nullptr;
};

TEST_F(DrivingSessionRoad, TheTrafficDriveShowsTheHudAndPauseTwiceAndEndsInTheGarage)
{
    ASSERT_EQ(first->exitCode, 0) << first->output;
    EXPECT_EQ(firstLog.find("[Error] Script"), std::string::npos) << firstLog;
    EXPECT_TRUE(InOrder(*firstCrumbs, {"Process Loading\ntype\tadditive async\nscene\tLV_02Game", "ShowScreen UIHUD",
                                       "ShowScreen UIPause", "ShowScreen UIHUD", "ShowScreen UIPause",
                                       "Process Loading\ntype\tsingle\nscene\tLA_01_GarageMenu_01"}));
    const auto player = ReadSaved<PlayerInfo_DAO>(data->path / "files" / "PlayerInfo_DAO_.txt");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->controlType(), ControlType::Wheel);
    EXPECT_TRUE(player->hasDrivenACar());
}

TEST_F(DrivingSessionRoad, TheNextDriveKeepsTheWheel)
{
    ASSERT_EQ(second->exitCode, 0) << second->output;
    const auto player = ReadSaved<PlayerInfo_DAO>(data->path / "files" / "PlayerInfo_DAO_.txt");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->controlType(), ControlType::Wheel);
}

// The graphics profile the first drive measured is stored, and the next drive restores it.
TEST_F(DrivingSessionRoad, TheMeasuredGraphicsProfileIsStoredAndRestoredByTheNextDrive)
{
#if !__has_include("world/quality/PerformanceManagerImpl.h")
    GTEST_SKIP() << "no profile manager in this build";
#endif
    ASSERT_EQ(first->exitCode, 0) << first->output;
    // Which profile the measurement picks depends on this machine's speed (the HD ones too, now that the HD packs
    // ship with the game); that one was stored is what counts.
    const std::optional<int> stored = PrefInt(firstPrefs, "graphic_profile");
    ASSERT_TRUE(stored);
    EXPECT_GE(*stored, 0);
    EXPECT_LE(*stored, 3);
    EXPECT_EQ(PrefInt(firstPrefs, "graphic_state"), 0);
    const auto setProfile = [](const std::vector<std::string>& crumbs, std::string_view mode) {
        return std::any_of(crumbs.begin(), crumbs.end(), [&](const std::string& crumb) {
            return crumb.find("Set graphic profile") != std::string::npos && crumb.find(mode) != std::string::npos;
        });
    };
    EXPECT_TRUE(setProfile(*firstCrumbs, "Benchmark"));
    ASSERT_EQ(second->exitCode, 0) << second->output;
    EXPECT_TRUE(setProfile(CrashReportTexts(data->path), "Automatic_Final"));
}
