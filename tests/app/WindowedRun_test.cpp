// Runs the real game executable with a window, on the private display the test runner starts, and without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
