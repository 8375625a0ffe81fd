/*
 * Checks how ParseAppOptions fills DisplayOptions from an argument list, and that for bad display
 * arguments it returns no options but an error text which quotes the value or says what is
 * expected.
 */
#include <gtest/gtest.h>

#include "AppOptions.h"

TEST(DisplayOptions, ReadTheWindowAndTheScreenshot)
{
    const auto parsed = ParseAppOptions({"--window", "800x600", "--fullscreen", "--no-vsync", "--notch", "44",
                                         "--screenshot", "shot.png", "--at-frame", "60"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const DisplayOptions& display = parsed.options->display;
    EXPECT_FALSE(parsed.options->headless);
    EXPECT_EQ(display.windowWidth, 800);
    EXPECT_EQ(display.windowHeight, 600);
    EXPECT_TRUE(display.fullScreen);
    EXPECT_FALSE(display.vSync);
    EXPECT_EQ(display.notchPixels, 44.0f);
    EXPECT_EQ(display.screenshotPath, "shot.png");
    EXPECT_EQ(display.screenshotFrame, 60);

    // With only a screenshot path given, the frame falls back to 1, the width to 1280 and vertical
    // sync to on.
    const auto defaults = ParseAppOptions({"--screenshot", "a.png"});
    ASSERT_TRUE(defaults.options) << defaults.error;
    EXPECT_EQ(defaults.options->display.screenshotFrame, 1);
    EXPECT_EQ(defaults.options->display.windowWidth, 1280);
    EXPECT_TRUE(defaults.options->display.vSync);
}

TEST(DisplayOptions, RejectBadValuesWithAReason)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* mentions;
    };
    // Sizes must be positive numbers on both sides: 0x600 fails on its width, 800x-1 on its
    // height. A frame number alone is refused too, having no screenshot to apply to.
    const Case cases[] = {
        {{"--window", "800"}, "WIDTHxHEIGHT"},      {{"--window", "0x600"}, "0x600"},
        {{"--window", "800x-1"}, "800x-1"},         {{"--window", "ax600"}, "ax600"},
        {{"--window"}, "needs a value"},            {{"--at-frame", "0", "--screenshot", "s.png"}, "'0'"},
        {{"--at-frame", "5"}, "needs --screenshot"}, {{"--screenshot", ""}, "file name"},
        {{"--notch", "-4"}, "-4"},
    };
    // Only a fragment is compared, so the wording around it may change.
    for (const Case& c : cases) {
        const auto parsed = ParseAppOptions(c.arguments);
        EXPECT_FALSE(parsed.options) << c.arguments[0];
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
    }
}
