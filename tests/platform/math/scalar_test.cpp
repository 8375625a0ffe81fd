/*
 * Checks the scalar maths helpers, mostly through tables of inputs and hand-checkable results that
 * a loop feeds to the function under test. The rows concentrate on the places where an
 * implementation can slip: ties in rounding, values too large for an int, angles across 360,
 * zero-length ranges and zero time steps. The damping functions are tested twice, first for the
 * exact numbers of one step and then for how many steps behave when value and velocity are fed
 * back in.
 */
#include <gtest/gtest.h>

#include "platform/math.h"

TEST(Mathf, ApproximatelyUsesRelativeToleranceWithASubnormalFloor)
{
    struct Case { float a, b; bool expected; };
    const Case cases[] = {
        {1.0f, 1.0f + 5e-7f, true},               // inside 1e-6 relative
        {1.0f, 1.000002f, false},
        {1000.0f, 1000.0005f, true},
        {1000.0f, 1000.002f, false},
        {0.0f, Mathf::Epsilon * 7.0f, true},      // near zero the floor is 8 subnormals
        {0.0f, Mathf::Epsilon * 8.0f, false},
        {0.0f, -0.0f, true},
        {1e-30f, 2e-30f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " ~ " << c.b;
}

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The 0.49999997f row rules out
// floor(x + 0.5) in float arithmetic, where the sum rounds up to 1.0 and the answer would be 1.
TEST(Mathf, RoundHalfToEvenToInt)
{
    struct Case { float value; int expected; };
    const Case cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
        {0.49999997f, 0}, {2.5000002f, 3}, {-2.7f, -3}, {7.0f, 7},
        {3e9f, 2147483647}, {-3e9f, -2147483647 - 1}, {std::nanf(""), 0},   // saturate, no undefined cast
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundHalfToEven(c.value), c.expected) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(-3.5f), -4.0f);
}

// The value is scaled, rounded half to even and scaled back: 0.375 * 100 = 37.5 becomes 38, then
// 0.38. Doubles near 1e17 are 16 apart, so the last row has no decimals to round and must come
// back unchanged, although 1e17 * 100 is past the signed 64-bit range.
TEST(Mathf, RoundHalfToEvenAtDecimals)
{
    struct Case { double value; int decimals; double expected; };
    const Case cases[] = {
        {2.5, 0, 2.0}, {3.5, 0, 4.0}, {-2.5, 0, -2.0},
        {0.125, 2, 0.12}, {0.375, 2, 0.38}, {-0.125, 2, -0.12},
        {1.2345, 3, 1.234}, {123.456789, 4, 123.4568},
        {1.005, 2, 1.0},     // 1.005 * 100 is 100.49999999999999 in binary
        {12.5, -3, 12.0},    // negative decimals count as 0
        {1e17 + 1.0, 2, 1e17 + 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Mathf::RoundHalfToEven(c.value, c.decimals), c.expected) << c.value << " at " << c.decimals;
    }
}

TEST(Mathf, FloorAndCeilToInt)
{
    // Floor goes towards negative infinity; a plain cast would truncate -1.5 to -1.
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.0f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.0001f), 3);
    EXPECT_EQ(Mathf::FloorToInt(1e20f), 2147483647);
}

// The difference is wrapped into the range above -180 up to and including 180: 350 to 10 is -340,
// plus 360 is 20. A half turn comes out as +180 from either side.
TEST(Mathf, AnglesWrapToTheShortestTurn)
{
    struct Case { float current, target, delta; };
    const Case cases[] = {
        {0.0f, 270.0f, -90.0f}, {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},
        {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, 180.0f}, {0.0f, 540.0f, 180.0f}, {720.0f, 45.0f, 45.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
    }
    // The result is not wrapped back below 360: 350 + 20 * 0.5 = 360. When the step covers the
    // whole gap, MoveTowardsAngle returns the target as given, 10 and not 370.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);
}

TEST(Mathf, ScalarHelpers)
{
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);   // not NaN
    // One full swing is 4 long, so 3.5 is on the way back: 2 - |3.5 - 2| = 0.5.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    // An empty range would divide by zero; the result is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, -1.0f), -10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    // t * t * (3 - 2 * t) at 0.25 is 0.15625, times the span of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_NEAR(Mathf::Deg2Rad * 180.0f, Mathf::kPI, 1e-6f);
    EXPECT_NEAR(Mathf::Rad2Deg * Mathf::kPI, 180.0f, 1e-4f);
}

// The first row by hand: omega = 2 / smoothTime = 2, x = omega * deltaTime = 0.2, and the decay 1
// / (1 + x + 0.48x² + 0.235x³) is 0.81895. The new velocity is 4 * 0.81895 = 3.2758 and the output
// 10 - 12 * 0.81895 = 0.1726. With maxSpeed 5 the gap is cut from 10 to 5, which halves both
// numbers.
TEST(Mathf, SmoothDampMatchesTheSpringStep)
{
    struct Case { float current, target, velocity, smoothTime, deltaTime, maxSpeed, output, newVelocity; };
    const Case cases[] = {
        {0.0f, 10.0f, 0.0f, 1.0f, 0.1f, Mathf::Infinity, 0.1726341f, 3.2757886f},
        {0.0f, 10.0f, 0.0f, 1.0f, 0.1f, 5.0f, 0.0863170f, 1.6378943f},     // change limited to 5
        {0.0f, 10.0f, 0.0f, 0.5f, 0.02f, Mathf::Infinity, 0.0294714f, 2.9542307f},
        {9.9f, 10.0f, 5.0f, 1.0f, 0.1f, Mathf::Infinity, 10.0f, 0.0f},     // would pass the target: stops on it
        {4.0f, 4.0f, -1.0f, 1.0f, 0.1f, Mathf::Infinity, 4.0f, 0.0f},      // on the target: stays
        {3.0f, 5.0f, 0.0f, 0.0f, 0.0f, Mathf::Infinity, 3.0f, 0.0f},       // no time passes, no NaN
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " v " << c.velocity);
        // SmoothDamp reads and rewrites the velocity, so the const row needs a copy.
        float velocity = c.velocity;
        EXPECT_NEAR(Mathf::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.deltaTime, c.maxSpeed), c.output,
                    1e-5f);
        EXPECT_NEAR(velocity, c.newVelocity, 1e-4f);
    }
}

TEST(Mathf, SmoothDampSettlesWithoutOvershootFromBothSides)
{
    for (const float target : {1.0f, -1.0f}) {
        float value = 0.0f;
        float velocity = target * 30.0f;   // a strong push towards the target
        for (int frame = 0; frame < 300; ++frame) {
            value = Mathf::SmoothDamp(value, target, velocity, 0.2f, 1.0f / 60.0f);
            // Multiplying by the target lets one limit serve both signs: -1.2 on the way to -1
            // gives 1.2 and fails.
            ASSERT_LE(value * target, 1.0f) << "overshot at frame " << frame;
        }
        EXPECT_NEAR(value, target, 1e-4f);
    }
}

// From 350 the short way to 10 leads up through 360. The angle is not wrapped, so it settles at
// 370, and a value below 350 would mean it had turned the wrong way.
TEST(Mathf, SmoothDampAngleGoesTheShortWayAround)
{
    float velocity = 0.0f;
    float angle = 350.0f;
    for (int frame = 0; frame < 200; ++frame) {
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.1f, 0.02f);
        ASSERT_GE(angle, 350.0f) << "went the long way at frame " << frame;
    }
    EXPECT_NEAR(angle, 370.0f, 1e-3f);
}

// Ties go up: 6 lies 2 from both 4 and 8 and gives 8, while 1500 is nearer to 1024 (476) than to
// 2048 (548). Above 1 << 30 the next power does not fit an int, and NextPowerOfTwo returns 0.
TEST(Mathf, PowersOfTwo)
{
    struct Case { int value, next, closest; };
    const Case cases[] = {
        {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 4, 4}, {5, 8, 4}, {6, 8, 8}, {7, 8, 8},
        {1000, 1024, 1024}, {1500, 2048, 1024}, {(1 << 30) + 1, 0, 1 << 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    }
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(12));
}

TEST(Mathf, GammaAndLinearAreInverse)
{
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.2140411f, 1e-6f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.2140411f), 0.5f, 1e-6f);
    // The step is 1/32, exact in binary, so the loop reaches 1.0 itself.
    for (float v = 0.0f; v <= 1.0f; v += 0.03125f) {
        EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-6f) << v;
    }
}

TEST(Mathf, PerlinNoiseStaysInRangeAndIsContinuous)
{
    float lowest = 1.0f, highest = 0.0f;
    for (int i = -300; i < 300; ++i) {
        for (int j = -20; j < 20; ++j) {
            const float x = i * 0.173f, y = j * 0.291f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
            // A step of 1e-3 may change the noise by at most 5e-3, a slope of 5.
            ASSERT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 5e-3f) << x << ", " << y;   // no jumps
            ASSERT_NEAR(Mathf::PerlinNoise(x, y + 1e-3f), n, 5e-3f) << x << ", " << y;
        }
    }
    EXPECT_LT(lowest, 0.2f);    // it actually varies
    EXPECT_GT(highest, 0.8f);
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);   // lattice points are 0.5
    // A NaN would fail here too, since it does not equal itself.
    EXPECT_EQ(Mathf::PerlinNoise(1e9f, 2.5f), Mathf::PerlinNoise(1e9f, 2.5f));
}
