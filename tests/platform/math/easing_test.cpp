/*
 * Checks the easing functions, which map a progress from 0 to 1 onto an eased value. The end
 * points are tested for the whole run of eases by walking the enum's numbers, the shapes by tables
 * of known values, and continuity by fine steps. Flashes are kept apart from the smooth shapes
 * because they read the overshoot argument as a number of blinks. A custom curve can stand in for
 * a named ease.
 */
#include <gtest/gtest.h>

#include "platform/curves.h"

namespace {

// The loops count from one enum value to the other, so an ease inserted between these two is
// tested automatically, and the enum's order matters.
constexpr int kFirstEase = static_cast<int>(Ease::Linear);
constexpr int kLastSmoothEase = static_cast<int>(Ease::InOutBounce);

}   // namespace

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne)
{
    for (int number = kFirstEase; number <= static_cast<int>(Ease::InOutFlash); ++number) {
        const auto ease = static_cast<Ease>(number);
        SCOPED_TRACE(number);
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f);
        // The flashes end on 1 after an odd number of blinks; one blink here.
        EXPECT_NEAR(EaseValue(ease, 1.0f, number >= static_cast<int>(Ease::Flash) ? 1.0f : 1.70158f), 1.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(ease, -2.0f), 0.0f, 1e-6f);   // t is clamped
    }
    // An unset ease behaves as OutQuad.
    EXPECT_EQ(EaseValue(Ease::Unset, 0.3f), EaseValue(Ease::OutQuad, 0.3f));
}

TEST(Easing, MidpointsOfTheStandardShapes)
{
    struct Case { Ease ease; float value; };
    // At the midpoint an Out shape is 1 minus its In shape, such as 0.25 and 0.75 for the
    // quadratics; the elastic pair is the exception. InExpo is 2^(10 * (0.5 - 1)) = 2^-5 =
    // 0.03125, and InCirc is 1 - sqrt(1 - 0.25) = 0.134.
    const Case cases[] = {
        {Ease::Linear, 0.5f},         {Ease::InSine, 0.2928932f},   {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f},      {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
        {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},    {Ease::InQuint, 0.03125f},
        {Ease::OutQuint, 0.96875f},   {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},      {Ease::InCirc, 0.1339746f},   {Ease::OutCirc, 0.8660254f},
        {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},  {Ease::InOutBack, 0.5f},
        {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f}, {Ease::InOutBounce, 0.5f},
        {Ease::InElastic, -0.0528837f}, {Ease::OutElastic, 0.9783663f}, {Ease::InOutElastic, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.value, 1e-5f) << static_cast<int>(c.ease);
    }
    // The third argument is the overshoot. At zero the shape is 1 - 0.5^3 = 0.875.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);   // no overshoot: a cubic
}

TEST(Easing, SmoothShapesHaveNoJumps)
{
    for (int number = kFirstEase; number <= kLastSmoothEase; ++number) {
        float previous = EaseValue(static_cast<Ease>(number), 0.0f);
        for (int i = 1; i <= 1000; ++i) {
            const float value = EaseValue(static_cast<Ease>(number), i / 1000.0f);
            // The bound has to leave room for steep but continuous shapes: InCirc climbs by sqrt(1
            // - 0.999^2), about 0.045, in its last step. Fewer steps would need a looser bound.
            ASSERT_NEAR(value, previous, 0.05f) << "ease " << number << " at " << i / 1000.0f;
            previous = value;
        }
    }
}

TEST(Easing, FlashesBlinkTheGivenNumberOfTimes)
{
    struct Case { Ease ease; float t, flashes, period, value; };
    // The blink count splits the time into equal legs that go up and down in turn. With three, t =
    // 0.5 is 1.5 legs in: up once, then half way down. InFlash squares the leg, 0.25^2 = 0.0625,
    // and OutFlash gives 1 - 0.75^2 = 0.4375. The period sets how strongly the peaks fade, or grow
    // when it is negative.
    const Case cases[] = {
        {Ease::Flash, 1.0f / 3.0f, 3.0f, 0.0f, 1.0f},    // first peak
        {Ease::Flash, 0.5f, 3.0f, 0.0f, 0.5f},           // on the way back down
        {Ease::Flash, 2.0f / 3.0f, 3.0f, 0.0f, 0.0f},
        {Ease::Flash, 1.0f, 3.0f, 0.0f, 1.0f},           // odd: ends on 1
        {Ease::Flash, 1.0f, 2.0f, 0.0f, 0.0f},           // even: back on 0
        {Ease::Flash, 1.0f, 1.70158f, 0.0f, 0.0f},       // the default overshoot rounds to two blinks
        {Ease::InFlash, 0.25f, 1.0f, 0.0f, 0.0625f},
        {Ease::OutFlash, 0.25f, 1.0f, 0.0f, 0.4375f},
        {Ease::InOutFlash, 0.25f, 1.0f, 0.0f, 0.125f},
        {Ease::Flash, 0.5f, 2.0f, 1.0f, 0.5f},           // fading: the peak is half as high halfway
        {Ease::Flash, 0.5f, 2.0f, -1.0f, 0.5f},          // growing: half height halfway
        {Ease::Flash, 1.0f, 3.0f, 1.0f, 1.0f},           // fading still lands on the end value
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t, c.flashes, c.period), c.value, 1e-5f)
            << static_cast<int>(c.ease) << " t " << c.t << " flashes " << c.flashes << " period " << c.period;
    }
}

TEST(Easing, CustomCurveRunsOverItsOwnLength)
{
    const AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 3.0f);
    // Progress is scaled by the curve's last time, so 0.5 samples it at 1, where the line has
    // reached 1.5. The value isn't rescaled to end on 1.
    EXPECT_NEAR(EaseValue(curve, 0.5f), 1.5f, 1e-5f);
    EXPECT_NEAR(EaseValue(curve, 1.0f), 3.0f, 1e-5f);
    // A curve without keys passes the progress through unchanged.
    EXPECT_NEAR(EaseValue(AnimationCurve(), 0.4f), 0.4f, 1e-6f);
}
