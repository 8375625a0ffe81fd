// Photo mode in the real executable: from the pause screen into photo mode, a picture taken and sent, on a
// fresh data folder whose first start also runs the silent benchmark.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "platform/json.h"
#include "platform/png.h"

namespace {
// The pause shows its interstitial first (open for 2 s), so photo mode is opened 4 s after the pause.
const char* const kPhotoScript = "5 tap CoppaAcceptButton\n"
                                 "30 tap PauseButton\n"
                                 "34 tap GoToPhotoModeButton\n"
                                 "36 tap ShareButton\n"
                                 "38 tap SendShareButton\n"
                                 "45 quit\n";

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The last value of a crash-report custom key; empty when never set.
std::string CrashKey(const std::filesystem::path& folder, const std::string& key)
{
    std::string value;
    std::ifstream file(folder / "crash_reports.jsonl");
    for (std::string line; std::getline(file, line);) {
        const JsonParse parsed = JsonValue::Parse(line);
        const JsonValue* name = parsed.value ? parsed.value->Find("key") : nullptr;
        if (!name || name->AsString() != key) continue;
        if (const JsonValue* found = parsed.value->Find("value")) value = found->AsString();
    }
    return value;
}

const JsonValue* Pref(const JsonValue& prefs, const std::string& key)
{
    const JsonValue* entry = prefs.Find(key);
    return entry ? entry->Find("value") : nullptr;
}
}  // namespace

TEST(PhotoModeDrive, PauseToPhotoModeToShareWritesThePictureAndLogsTheShare)
{
    TempFolder data;
    std::ofstream(data.path / "photo.script") << kPhotoScript;
    const GameRun run = RunGame("--headless --seconds 50 --data-dir " + data.path.string() + " --drive Free --script " +
                                (data.path / "photo.script").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = ReadText(data.path / "torvane.log");
    EXPECT_EQ(log.find("[Error] Script"), std::string::npos) << log;

    const JsonParse prefs = JsonValue::Parse(ReadText(data.path / "prefs.json"));
    ASSERT_TRUE(prefs.value);
    const JsonValue* version = Pref(*prefs.value, "bench_version");
    const JsonValue* rating = Pref(*prefs.value, "Benchmark");
    const JsonValue* cpu = Pref(*prefs.value, "Benchmark_CPU");
    const JsonValue* gpu = Pref(*prefs.value, "Benchmark_GPU");
    ASSERT_TRUE(version && rating && cpu && gpu);
    EXPECT_EQ(version->AsString(), TORVANE_VERSION_TEXT);
    EXPECT_EQ(rating->AsInt(), 1) << "headless, there is no graphics device to rate: SD";
    EXPECT_EQ(CrashKey(data.path, "Bench"), "CPU : " + std::to_string(static_cast<int>(std::floor(cpu->AsDouble()))) +
                                                " GPU : " + std::to_string(static_cast<int>(std::floor(gpu->AsDouble()))));

    const std::filesystem::path picture = data.path / "cache" / "torvane_screenshot.png";
    const PngImage png = ReadPng(picture.string());
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.width, 1920);
    EXPECT_EQ(png.height, 1080);
    EXPECT_NE(log.find("[Log] Share: file \"" + picture.string() + "\" subject \"Torvane\""), std::string::npos) << log;
}

// In a window the picture is the drive as drawn, at the screen's size: the window's, or less while the graphics
// profile renders at a lower scale, never another shape.
TEST(PhotoModeDrive, InAWindowThePictureIsTheDriveAtTheScreensSize)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: Xvfb is not installed or did not start";
    TempFolder data;
    // The consent (and the benchmark) first, headless: a busy machine's software renderer may not have the
    // consent popup up by the script's fourth second.
    std::ofstream(data.path / "accept.script") << "5 tap CoppaAcceptButton\n9 quit\n";
    ASSERT_EQ(RunGame("--headless --seconds 12 --data-dir " + data.path.string() + " --script " +
                      (data.path / "accept.script").string()).exitCode, 0);
    // The garage renders every car's miniature before the drive can start: a software renderer takes its time.
    std::ofstream(data.path / "photo.script") << "75 tap PauseButton\n"
                                                 "79 tap GoToPhotoModeButton\n"
                                                 "81 tap ShareButton\n"
                                                 "83 tap SendShareButton\n"
                                                 "93 quit\n";
    const GameRun run = RunGame("--window 1280x720 --no-vsync --seconds 98 --data-dir " + data.path.string() +
                                " --drive Free --script " + (data.path / "photo.script").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const PngImage png = ReadPng((data.path / "cache" / "torvane_screenshot.png").string());
    const std::string log = ReadText(data.path / "torvane.log");
    EXPECT_EQ(log.find("[Error] Script"), std::string::npos) << log;
    ASSERT_EQ(png.error, "") << log;
    EXPECT_LE(png.width, 1280);
    EXPECT_GE(png.width, 640);
    EXPECT_EQ(png.width * 9, png.height * 16);
    ASSERT_FALSE(png.pixels.empty());
    std::size_t differing = 0;
    for (const Color32& c : png.pixels) {
        const Color32& first = png.pixels.front();
        differing += c.r != first.r || c.g != first.g || c.b != first.b ? 1 : 0;
    }
    EXPECT_GT(differing, png.pixels.size() / 4) << "a picture of one colour is no picture of the drive";
}
