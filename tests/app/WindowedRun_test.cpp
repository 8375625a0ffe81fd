// Runs the real game executable with a window, on the private display the test runner starts, and without one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "GameProcess.h"
#include "platform/png.h"


TEST(WindowedRun, WritesTheScreenshotFrameAndExitsZero)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: Xvfb is not installed or did not start";
    TempFolder data;
    const auto shot = data.path / "shot.png";
    const GameRun run = RunGame("--window 320x200 --screenshot " + shot.string() + " --at-frame 30 --data-dir " +
                                  data.path.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const PngImage png = ReadPng(shot.string());
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.width, 320);
    EXPECT_EQ(png.height, 200);
}

// A windowed run's frame count is only known at its end: one that ends before the frame asked for says so.
TEST(WindowedRun, AScreenshotFrameTheRunNeverReachesEndsWithExitCodeTwo)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: Xvfb is not installed or did not start";
    TempFolder data;
    const auto shot = data.path / "shot.png";
    const GameRun run = RunGame("--window 320x200 --seconds 1 --screenshot " + shot.string() +
                                " --at-frame 1000000 --data-dir " + data.path.string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(", before frame 1000000 (--at-frame); nothing was written to " + shot.string()),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(WindowedRun, HeadlessScreenshotIsAValidPictureOfTheScreenSize)
{
    TempFolder data;
    const auto shot = data.path / "shot.png";
    const GameRun run = RunGame("--headless --screenshot " + shot.string() + " --at-frame 2 --data-dir " +
                                  data.path.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const PngImage png = ReadPng(shot.string());
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.width, 1920);
    EXPECT_EQ(png.height, 1080);
}

TEST(WindowedRun, WithoutADisplayItSaysSoAndSuggestsHeadless)
{
    TempFolder data;
    const GameRun run = RunGame("--frames 5 --data-dir " + data.path.string(),
                                  "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

// The window's library would turn SIGINT into a close request of its own and keep the second signal from ending
// the game; the game's own handling comes first.
TEST(WindowedRun, CtrlCEndsTheWindowedGameWithExitCodeZero)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: Xvfb is not installed or did not start";
    TempFolder data;
    const auto log = data.path / "torvane.log";
    BackgroundGame game({"--window", "320x200", "--data-dir", data.path.string()}, (data.path / "output.txt").string());
    ASSERT_TRUE(game.started());
    // The window opens before the log: half a second more reaches the frame loop.
    const std::optional<int> status = game.SignalOnceWritten(SIGINT, log, std::chrono::milliseconds(500));
    ASSERT_TRUE(status) << "still running after the signal";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    std::ifstream file(log);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(text.find("The run ends: SIGINT was received; exit code 0"), std::string::npos) << text;
}

// After a first run accepted the consent, --drive Free in the window reaches the driving scene: the picture
// shows the car from behind, its red tail lamps low in the middle, above the road.
TEST(WindowedRun, TheFreeDriveShowsTheCarFromBehind)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: Xvfb is not installed or did not start";
    TempFolder data;
    std::ofstream(data.path / "accept.script") << "5 tap CoppaAcceptButton\n9 quit\n";
    ASSERT_EQ(RunGame("--headless --seconds 12 --data-dir " + data.path.string() + " --script " +
                      (data.path / "accept.script").string()).exitCode, 0);
    const auto shot = data.path / "drive.png";
    // A small window and a frame soon after the car arrives keep the software renderer quick (also under the
    // sanitizers); the picture is the same, scaled.
    const GameRun run = RunGame("--window 640x360 --no-vsync --drive Free --screenshot " + shot.string() +
                                " --at-frame 600 --data-dir " + data.path.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const PngImage png = ReadPng(shot.string());
    ASSERT_EQ(png.error, "");
    int tailLamp = 0;
    // The lower middle of the picture (rows count upwards from the bottom).
    for (int y = png.height / 10; y < png.height * 7 / 20; ++y) {
        for (int x = png.width * 3 / 8; x < png.width * 5 / 8; ++x) {
            const Color32 c = png.pixels[static_cast<std::size_t>(y * png.width + x)];
            tailLamp += c.r > 180 && c.g < 70 && c.b < 70 ? 1 : 0;
        }
    }
    EXPECT_GT(tailLamp, 40) << "no tail lamps in the picture";
}

namespace {
// The mean brightness (0..255) of the rows from `from` to `to`, shares of the height counted from the bottom.
double MeanBrightness(const PngImage& png, double from, double to)
{
    double sum = 0.0;
    std::size_t count = 0;
    for (int y = static_cast<int>(png.height * from); y < static_cast<int>(png.height * to); ++y) {
        for (int x = 0; x < png.width; ++x) {
            const Color32 c = png.pixels[static_cast<std::size_t>(y * png.width + x)];
            sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
            ++count;
        }
    }
    return count ? sum / static_cast<double>(count) : 0.0;
}
}  // namespace

// The same spawn at noon and at midnight: the night darkens the street, the buildings and the car, not only the
// strip of sky at the end of the avenue.
TEST(WindowedRun, MidnightIsDarkOverTheWholePicture)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: Xvfb is not installed or did not start";
#if defined(__SANITIZE_ADDRESS__)
    // Two drives of 600 frames through the software rasteriser take minutes under the address sanitizer; the
    // picture is the same, and the release run compares it.
    GTEST_SKIP() << "the release run compares the pictures";
#endif
    TempFolder data;
    std::ofstream(data.path / "accept.script") << "5 tap CoppaAcceptButton\n9 quit\n";
    ASSERT_EQ(RunGame("--headless --seconds 12 --data-dir " + data.path.string() + " --script " +
                      (data.path / "accept.script").string()).exitCode, 0);
    double whole[2] = {};
    double ground[2] = {};
    const char* const hours[2] = {"12:00", "00:00"};
    for (int i = 0; i < 2; ++i) {
        const auto script = data.path / "daytime.script";
        std::ofstream(script) << "0 daytime " << hours[i] << "\n";
        const auto shot = data.path / "daytime.png";
        const GameRun run = RunGame("--window 640x360 --no-vsync --drive Free --screenshot " + shot.string() +
                                    " --at-frame 600 --data-dir " + data.path.string() + " --script " + script.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const PngImage png = ReadPng(shot.string());
        ASSERT_EQ(png.error, "");
        whole[i] = MeanBrightness(png, 0.0, 1.0);
        ground[i] = MeanBrightness(png, 0.0, 0.5);
    }
    EXPECT_LT(whole[1], whole[0] * 0.5) << "noon " << whole[0] << ", midnight " << whole[1];
    EXPECT_LT(ground[1], ground[0] * 0.5) << "the lower half: noon " << ground[0] << ", midnight " << ground[1];
}

namespace {
std::size_t Count(const std::string& text, const std::string& wanted)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1)) ++count;
    return count;
}
}  // namespace

// With no sound device the window game plays on silent after one log line; with SDL's disk driver, which writes
// what the device would play to a file, a windowed free drive is heard.
TEST(WindowedRun, TheSoundGoesToTheDeviceOrTheGameRunsOnSilent)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: Xvfb is not installed or did not start";
    TempFolder data;
    const GameRun silent = RunGame("--window 320x200 --no-vsync --frames 60 --data-dir " + data.path.string(),
                                   "SDL_AUDIODRIVER=no-such-driver");
    ASSERT_EQ(silent.exitCode, 0) << silent.output;
    std::ifstream log(data.path / "torvane.log");
    const std::string text{std::istreambuf_iterator<char>(log), {}};
    EXPECT_EQ(Count(text, "the game runs without sound"), 1u) << text;

    std::ofstream(data.path / "accept.script") << "5 tap CoppaAcceptButton\n9 quit\n";
    ASSERT_EQ(RunGame("--headless --seconds 12 --data-dir " + data.path.string() + " --script " +
                      (data.path / "accept.script").string()).exitCode, 0);
    const auto played = data.path / "device.raw";
    const GameRun drive = RunGame("--window 320x200 --no-vsync --drive Free --seconds 6 --data-dir " + data.path.string(),
                                  "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + played.string());
    ASSERT_EQ(drive.exitCode, 0) << drive.output;
    std::ifstream raw(played, std::ios::binary);
    std::vector<float> samples;
    float sample = 0.0f;
    while (raw.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    ASSERT_GT(samples.size(), 48000u * 2) << "at least a second of sound";
    double sum = 0.0;
    for (const float s : samples) sum += static_cast<double>(s) * s;
    EXPECT_GT(10.0 * std::log10(sum / static_cast<double>(samples.size()) + 1e-12), -60.0) << "the drive is heard";
}
