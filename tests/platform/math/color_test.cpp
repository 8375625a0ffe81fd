/*
 * Checks the colour types through their conversions: floats to bytes, RGB to HSV, sRGB to linear,
 * and HTML text in both directions. Most tests run a table of cases through one conversion and,
 * where it can be undone, back again. ExpectColorNear absorbs float error channel by channel,
 * while byte colours and text are compared exactly. The random colours are checked by converting
 * them back to HSV and testing the requested ranges.
 */
#include <gtest/gtest.h>

#include "platform/color.h"
#include "platform/random.h"

namespace {

void ExpectColorNear(const Color& actual, const Color& expected, float tolerance = 1e-5f)
{
    // Alpha is compared as well, so an expected colour written with three channels also asserts
    // its default alpha of 1.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << actual.ToString(6) << " vs " << expected.ToString(6);
    }
}

}   // namespace

TEST(Color32, EveryByteSurvivesTheRoundTrip)
{
    // The counter is an int because a byte would wrap from 255 to 0 and the loop would never end.
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        const Color asFloat = Color32(byte, byte, byte, byte);
        ASSERT_EQ(Color32(asFloat), Color32(byte, byte, byte, byte)) << value;
    }
}

TEST(Color32, ConversionClampsAndRoundsHalfToEven)
{
    struct Case { float channel; std::uint8_t expected; };
    const Case cases[] = {
        {0.5f, 128},             // 127.5 goes to the even 128
        {0.5f / 255.0f, 0},      // 0.5 goes to 0
        {1.5f / 255.0f, 2},      // 1.5 goes to 2
        {0.25f, 64},             // 63.75
        {-0.2f, 0}, {1.7f, 255}, {1.0f, 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Color32(Color(c.channel, 0, 0, 1)).r, c.expected) << c.channel;
    }
    // Halfway from 200 to 255 is 227.5 and comes out as 227, unlike the conversion from float,
    // which would go to the even 228.
    EXPECT_EQ(Color32::Lerp(Color32(0, 100, 200, 255), Color32(100, 0, 255, 255), 0.5f), Color32(50, 50, 227, 255));
    EXPECT_EQ(Color32(255, 0, 10, 255).ToString(), "RGBA(255, 0, 10, 255)");
}

TEST(Color, HsvKnownValuesAndRoundTrip)
{
    // Hue is a fraction of a full turn. For (0.4, 0.8, 0.8) the value is the largest channel, 0.8,
    // the saturation is (0.8 - 0.4) / 0.8 = 0.5, and cyan sits half way round. Greys have no hue
    // and read 0.
    struct Case { Color rgb; float h, s, v; };
    const Case cases[] = {
        {Color::red(), 0.0f, 1.0f, 1.0f},
        {Color::green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::blue(), 2.0f / 3.0f, 1.0f, 1.0f},
        {{0.4f, 0.8f, 0.8f}, 0.5f, 0.5f, 0.8f},
        {{1.0f, 0.0f, 0.5f}, 11.0f / 12.0f, 1.0f, 1.0f},   // below red: wraps to the top of the circle
        {Color::black(), 0.0f, 0.0f, 0.0f},
        {Color::gray(), 0.0f, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rgb.ToString());
        // Starting at -1 shows that the zeros expected for black and grey were really written.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f);
        EXPECT_NEAR(s, c.s, 1e-6f);
        EXPECT_NEAR(v, c.v, 1e-6f);
        ExpectColorNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
    }
    // 1/64 is exact in binary, so the sum doesn't drift and the last hue is 63/64. A hue of 1 is
    // left out because it is red again and can't be told from 0.
    for (float hue = 0.0f; hue < 1.0f; hue += 1.0f / 64.0f) {
        const Color rgb = Color::HSVToRGB(hue, 0.7f, 0.9f);
        float h, s, v;
        Color::RGBToHSV(rgb, h, s, v);
        EXPECT_NEAR(h, hue, 1e-5f);
        EXPECT_NEAR(s, 0.7f, 1e-5f);
        EXPECT_NEAR(v, 0.9f, 1e-5f);
    }
    ExpectColorNear(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red());   // a full turn
    ExpectColorNear(Color::HSVToRGB(0.0f, 0.0f, 2.0f), {2, 2, 2, 1});   // HDR keeps values above 1
    // Without HDR the red channel, 2, is clamped to 1; the other two are 2 * (1 - 0.5) = 1
    // already.
    ExpectColorNear(Color::HSVToRGB(0.0f, 0.5f, 2.0f, false), {1, 1, 1, 1});
}

TEST(Color, EqualityLerpAndConstants)
{
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f) == Color(0.5f, 0.5f, 0.5f + 5e-6f));
    // Alpha takes part in the comparison, and a difference of 0.0001 is already too much, while
    // 0.000005 above is not.
    EXPECT_FALSE(Color(0.5f, 0.5f, 0.5f) == Color(0.5f, 0.5f, 0.5f, 0.9999f));
    ExpectColorNear(Color::Lerp(Color::black(), Color::white(), 0.25f), {0.25f, 0.25f, 0.25f, 1.0f});
    ExpectColorNear(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    EXPECT_TRUE(Color::clear().Equals({0, 0, 0, 0}));
    EXPECT_TRUE(Color().Equals(Color::black()));
    // The named yellow is a warm one, not FFFF00.
    EXPECT_EQ(ToHtmlStringRGB(Color::yellow()), "FFEB04");
    EXPECT_EQ(Color(1.0f, 0.5f, 0.0f).ToString(), "RGBA(1.000, 0.500, 0.000, 1.000)");
    // The sRGB curve bends only the colour channels; alpha stays at 0.3 in both directions.
    ExpectColorNear(Color(0.5f, 0.5f, 0.5f, 0.3f).linear(), {0.2140411f, 0.2140411f, 0.2140411f, 0.3f});
    ExpectColorNear(Color(0.2140411f, 0.0f, 1.0f, 0.3f).gamma(), {0.5f, 0.0f, 1.0f, 0.3f});
    EXPECT_NEAR(Color(1, 1, 1).grayscale(), 1.0f, 1e-6f);
}

TEST(Color, HtmlTextParsesHexAndNames)
{
    struct Case { const char* text; bool ok; Color32 expected; };
    // Short forms double each digit, so F80 reads as FF 88 00, which is 255, 136, 0. Names ignore
    // case, hex needs its leading hash, and a digit count such as five is refused.
    const Case cases[] = {
        {"#FF8000", true, {255, 128, 0, 255}},
        {"#ff8000", true, {255, 128, 0, 255}},
        {"#FF000080", true, {255, 0, 0, 128}},
        {"#F80", true, {255, 136, 0, 255}},
        {"#F808", true, {255, 136, 0, 136}},
        {"teal", true, {0, 128, 128, 255}},
        {"Orange", true, {255, 165, 0, 255}},
        {"#12345", false, {}}, {"#GG0000", false, {}}, {"FF0000", false, {}}, {"", false, {}}, {"#", false, {}},
        {"reddish", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A recognisable starting colour, so that the failing cases can prove the output wasn't
        // touched.
        Color color(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_EQ(TryParseHtmlString(c.text, color), c.ok);
        if (c.ok) {
            EXPECT_EQ(Color32(color), c.expected);
        }
        else EXPECT_TRUE(color.Equals({0.1f, 0.2f, 0.3f, 0.4f}));   // untouched on failure
    }
    EXPECT_EQ(ToHtmlStringRGB(Color(1.0f, 0.5f, 0.0f, 0.2f)), "FF8000");
    // Alpha 0.2 * 255 = 51, which is 33 in hex.
    EXPECT_EQ(ToHtmlStringRGBA(Color(1.0f, 0.5f, 0.0f, 0.2f)), "FF800033");
}

TEST(Color, RandomHsvStaysInItsRangesAndFollowsTheSeed)
{
    RandomGenerator generator(7);
    for (int i = 0; i < 200; ++i) {
        // The bounds go in pairs: hue, saturation, value, then alpha. Alpha is checked without
        // slack below because it never passes through HSV.
        const Color color = RandomColorHSV(generator, 0.1f, 0.3f, 0.5f, 0.6f, 0.7f, 0.9f, 0.2f, 0.4f);
        float h, s, v;
        Color::RGBToHSV(color, h, s, v);
        ASSERT_GE(h, 0.1f - 1e-5f);
        ASSERT_LE(h, 0.3f + 1e-5f);
        ASSERT_GE(s, 0.5f - 1e-5f);
        ASSERT_LE(s, 0.6f + 1e-5f);
        ASSERT_GE(v, 0.7f - 1e-5f);
        ASSERT_LE(v, 0.9f + 1e-5f);
        ASSERT_GE(color.a, 0.2f);
        ASSERT_LE(color.a, 0.4f);
    }
    // Equal seeds have to give equal colours. Both generators have then made the same draws.
    RandomGenerator first(99), second(99);
    EXPECT_TRUE(RandomColorHSV(first).Equals(RandomColorHSV(second)));
    // With the minimum equal to the maximum, hue, saturation and value are pinned, which leaves
    // pure red whatever the seed.
    EXPECT_TRUE(RandomColorHSV(first, 0, 0, 1, 1, 1, 1) == Color::red());
}
