// The main menu of the real executable, end to end: a script taps its way from the consent through the home
// screen and the game modes into a drive, or asks to quit from the home screen; the analytics files, the crash
// report trail and the saved profile are read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "AnalyticsLines.h"
#include "GameProcess.h"
#include "SavedFiles.h"
#include "platform/json.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
std::string Log(const std::filesystem::path& folder)
{
    std::ifstream file(folder / "torvane.log");
    return {std::istreambuf_iterator<char>(file), {}};
}

::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    std::size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at].rfind(want, 0) != 0) ++at;
        if (at == lines.size()) return ::testing::AssertionFailure() << "missing (or out of order): \"" << want << "\"";
        ++at;
    }
    return ::testing::AssertionSuccess();
}
}  // namespace

// The road a new player takes: home, the garage (its interstitial and its access report) and its carousel; a buy
// of the next car with no credits opens the shortfall popup; Back leads home; then the game modes and the traffic
// drive.
TEST(MainMenuRun, FromTheConsentThroughTheHomeScreenAndTheGameModesIntoADrive)
{
    TempFolder data;
    std::ofstream(data.path / "ads_settings.json") << "{}";   // the stand-in's defaults: every ad fills and shows
    std::ofstream(data.path / "menu.script") << "15 tap CoppaAcceptButton\n"
                                                "20 tap GarageButton\n"
                                                "26 tap CarouselRightButton\n"
                                                "28 tap BuySoftButton\n"
                                                "31 tap NeedMoreCreditsCloseButton\n"
                                                "33 key Escape\n"
                                                "36 tap GameModesButton\n"
                                                "39 tap TrafficModeButton\n"
                                                "55 quit\n";
    const GameRun run = RunGame("--headless --seconds 60 --data-dir " + data.path.string() + " --script " +
                                (data.path / "menu.script").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Log(data.path).find("[Error] Script"), std::string::npos) << Log(data.path);

    const std::vector<AnalyticsLine> app = AnalyticsLines(data.path / "analytics_app.jsonl");
    EXPECT_EQ(Named(app, "start_app_data_collect").size(), 1u) << "once per run, though the home screen shows again";
    const auto garage = Named(app, "garage_access");
    ASSERT_EQ(garage.size(), 1u);
    EXPECT_EQ(garage[0].parameters.Find("garage_id")->AsString(), "main_menu");
    const auto start = Named(app, "start_game");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].parameters.Find("garage_id")->AsInt(), 0);
    EXPECT_EQ(start[0].parameters.Find("game_mode")->AsString(), "Traffic");
    const std::vector<AnalyticsLine> product = AnalyticsLines(data.path / "analytics_product.jsonl");
    ASSERT_FALSE(product.empty());
    EXPECT_EQ(product.front().kind, "init");
    EXPECT_TRUE(Named(product, "start_game").empty()) << "no services: no country located, only the app file has it";

    std::vector<std::string> adPlacements;
    std::ifstream ads(data.path / "ads_log.jsonl");
    for (std::string text; std::getline(ads, text);) {
        const JsonParse parsed = JsonValue::Parse(text);
        const JsonValue* placement = parsed.value ? parsed.value->Find("placement") : nullptr;
        if (placement && !placement->AsString().empty()) adPlacements.push_back(placement->AsString());
    }
    EXPECT_TRUE(InOrder(adPlacements, {"i_garage"}));
    EXPECT_EQ(std::count(adPlacements.begin(), adPlacements.end(), "i_in_game_start"), 0)
        << "19 s after the garage's interstitial: the default 180 s between interstitials refuse it";
    EXPECT_EQ(std::count(adPlacements.begin(), adPlacements.end(), "i_v2_gamemode_driveit"), 0);

    EXPECT_TRUE(InOrder(CrashReportTexts(data.path), {"ShowScreen UIMainMenu", "ShowScreen UIGarage", "ShowScreen UIGameMode",
                                                      "Process Loading\ntype\tadditive async\nscene\tLV_02Game"}));
    const auto player = ReadSaved<PlayerInfo_DAO>(data.path / "files" / "PlayerInfo_DAO_.txt");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->selectedCar(), CarID::car_001) << "the first car of the garage stays the player's";
}

// Back on the home screen with nothing behind it asks whether to quit: Cancel closes the question, Accept quits
// long before the script's end, with exit code 0.
TEST(MainMenuRun, BackOnTheHomeScreenAsksAndAcceptQuits)
{
    TempFolder data;
    std::ofstream(data.path / "quit.script") << "5 tap CoppaAcceptButton\n"
                                                "10 key Escape\n"
                                                "12 tap GenericGoodOptionButton\n"
                                                "14 key Escape\n"
                                                "16 tap GenericBadOptionButton\n"
                                                "40 quit\n";
    const GameRun run = RunGame("--headless --seconds 45 --data-dir " + data.path.string() + " --script " +
                                (data.path / "quit.script").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = Log(data.path);
    EXPECT_EQ(log.find("[Error] Script"), std::string::npos) << log;
    EXPECT_EQ(log.find("line 6: quit"), std::string::npos) << "the game quit before the script's own quit";
}

// A touch on the car of the home screen opens the free camera, and its photo button writes the picture to the
// cache folder and shows it on the preview screen.
TEST(MainMenuRun, ATouchOnTheCarOpensTheFreeCameraAndItsPictureIsWritten)
{
    TempFolder data;
    std::ofstream(data.path / "freecam.script") << "6 tap CoppaAcceptButton\n"
                                                   "14 touch 960 540\n"
                                                   "17 tap PhotoButton\n"
                                                   "22 quit\n";
    const GameRun run = RunGame("--headless --seconds 25 --data-dir " + data.path.string() + " --script " +
                                (data.path / "freecam.script").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Log(data.path).find("[Error] Script"), std::string::npos) << Log(data.path);
    EXPECT_TRUE(InOrder(CrashReportTexts(data.path), {"ShowScreen UIMainMenu", "ShowScreen UIFreeCamMode",
                                                      "ShowScreen UIPhotoPreview"}));
    EXPECT_TRUE(std::filesystem::exists(data.path / "cache" / "torvane_screenshot.png"));
}
