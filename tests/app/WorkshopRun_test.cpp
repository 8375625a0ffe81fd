// The workshop of the real executable, end to end: from the garage into the workshop, through the skin tab and
// back, out to the home screen and a photo of the free camera; the miniature files, the picture, the analytics,
// the ads log and the crash-report trail are read back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AnalyticsLines.h"
#include "GameProcess.h"
#include "SavedFiles.h"
#include "platform/json.h"
#include "platform/png.h"

namespace {
// Gives an empty string when the file cannot be opened.
std::string Text(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A text that does not parse, an empty one included, gives a default JsonValue instead of an
// error.
JsonValue ReadJson(const std::filesystem::path& file)
{
    const JsonParse parsed = JsonValue::Parse(Text(file));
    return parsed.value ? *parsed.value : JsonValue();
}

// The car of garage order 1 in the local default garage configuration, and its megaskins in the inventory rows.
std::pair<std::string, std::vector<std::string>> FirstCarAndItsSkins()
{
    const std::filesystem::path config = std::filesystem::path(TORVANE_ASSETS_DIR) / "remote_config";
    const JsonValue garage = ReadJson(config / "abtest_garage_config.json");
    const JsonValue inventory = ReadJson(config / "abtest_car_inventory.json");
    // Stays empty if no car has garage order 1; if several had it, the last would be taken.
    std::string first;
    for (const JsonValue& car : garage.Find("garage_config")->AsArray()) {
        if (car.Find("garage_order")->AsInt() == 1) first = car.Find("car_id")->AsString();
    }
    std::vector<std::string> skins;
    for (const JsonValue& row : inventory.Find("car_inventory")->AsArray()) {
        const std::string item = row.Find("item")->AsString();
        // CUSTOM_SKIN is left out, so no miniature is expected for it.
        if (row.Find("carID")->AsString() == first && row.Find("module")->AsString() == "SkinModule" && item != "CUSTOM_SKIN")
            skins.push_back(item);
    }
    return {first, skins};
}

::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    // The position only moves forward, and lines between the wanted ones are skipped. With lines
    // A, X, B, wanting A then B succeeds, while wanting B then A fails: B is found at index 2, the
    // position becomes 3, the end, and A is missing.
    std::size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at] != want) ++at;
        if (at == lines.size()) return ::testing::AssertionFailure() << "missing (or out of order): \"" << want << "\"";
        // Steps past the match, so a text wanted twice has to occur twice.
        ++at;
    }
    return ::testing::AssertionSuccess();
}
}  // namespace

TEST(WorkshopRun, TheSkinTabWritesEveryMiniatureOfTheFirstCarAndNothingIsAppliedOnTheWayOut)
{
    TempFolder data;
    std::ofstream(data.path / "ads_settings.json") << "{}";
    // The skin tab stays open from 30 to 45, the longest wait in the script, before the next tab
    // is tapped. The touch at 960 540 is the middle of the 1920 by 1080 screen. The quit at 70
    // comes before the limit of 75 seconds. The stream is a temporary, closed at the end of this
    // statement, so the script is complete on disk when the game starts.
    std::ofstream(data.path / "workshop.script") << "15 tap CoppaAcceptButton\n"
                                                    "20 tap GarageButton\n"
                                                    "25 tap CustomizeButton\n"
                                                    "30 tap Tab_SKIN\n"
                                                    "45 tap Tab_BODY_COLOR\n"
                                                    "48 key Escape\n"
                                                    "51 key Escape\n"
                                                    "53 tap DailyRewardCloseButton\n"
                                                    "55 touch 960 540\n"
                                                    "58 tap PhotoButton\n"
                                                    "70 quit\n";
    const GameRun run = RunGame("--headless --seconds 75 --data-dir " + data.path.string() + " --script " +
                                (data.path / "workshop.script").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = Text(data.path / "torvane.log");
    EXPECT_EQ(log.find("[Error] Script"), std::string::npos) << log;

    const auto [car, skins] = FirstCarAndItsSkins();
    // An empty list would let the loop below pass without looking at a single picture.
    ASSERT_GE(skins.size(), 2u) << car << " has two megaskins or more";
    for (const std::string& skin : skins) {
        // The miniature's file name is the inventory item's name with .png added.
        const PngImage miniature = ReadPng((data.path / "files" / "SkinsThumbs" / (skin + ".png")).string());
        EXPECT_TRUE(miniature.error.empty()) << skin << ": " << miniature.error;
        EXPECT_EQ(miniature.width, 615) << skin;
        EXPECT_EQ(miniature.height, 307) << skin;
    }
    // The photo is as large as the headless screen, unlike the 615 by 307 miniatures.
    const PngImage photo = ReadPng((data.path / "cache" / "torvane_screenshot.png").string());
    EXPECT_EQ(photo.width, 1920);
    EXPECT_EQ(photo.height, 1080);

    const auto entered = Named(AnalyticsLines(data.path / "analytics_app.jsonl"), "enter_customization");
    // Has to stop the test here, because back() on an empty list is undefined. The last entry into
    // the workshop is the one checked.
    ASSERT_FALSE(entered.empty());
    EXPECT_EQ(entered.back().parameters.Find("placement")->AsString(), "garage");
    EXPECT_EQ(Text(data.path / "ads_log.jsonl").find("i_pause"), std::string::npos) << "nothing was applied";
    // Other reports may stand between the two screens, but the workshop has to be shown before the
    // free camera.
    EXPECT_TRUE(InOrder(CrashReportTexts(data.path), {"ShowScreen UIWorkshopNew", "ShowScreen UIFreeCamMode"}));
}
