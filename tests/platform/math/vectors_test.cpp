/*
 * Checks the vector types: normalizing, equality, text, angles, projections, interpolation,
 * damping and conversions between sizes. Most comparisons go through ExpectNear, while Equals is
 * used where the components must match exactly. Vector3 gets most of the cases; Vector2 and
 * Vector4 appear where they share a rule or, as with the sign of an angle, follow another one.
 * Degenerate input such as a zero vector has a defined result instead of NaN.
 */
#include <gtest/gtest.h>

#include "math_expect.h"

// The returning form and the in-place form must agree, so the loop runs both on the same input.
TEST(Vector3, NormalizeGivesZeroAtOrBelowTheThreshold)
{
    struct Case { Vector3 input; Vector3 expected; };
    const Case cases[] = {
        {{1e-5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},     // exactly at the threshold: no direction
        {{0.0f, 2e-5f, 0.0f}, {0.0f, 1.0f, 0.0f}},     // just above it
        {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // Six decimals, because the default two would print the tiny inputs as zero.
        SCOPED_TRACE(c.input.ToString(6));
        ExpectNear(c.input.normalized(), c.expected);
        Vector3 inPlace = c.input;
        inPlace.Normalize();
        ExpectNear(inPlace, c.expected);
    }
}

// Two vectors are == when they lie less than 1e-5 apart. This is not transitive: with points in a
// row 8e-6 apart, neighbours are equal but the outer two, 1.6e-5 apart, are not. Use Equals where
// an exact match matters.
TEST(Vector3, EqualityIsSquaredDistanceBelowOneTenBillionth)
{
    const Vector3 base(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(base == Vector3(1.0f + 5e-6f, 2.0f, 3.0f));    // squared distance 2.5e-11
    EXPECT_FALSE(base == Vector3(1.0f + 2e-5f, 2.0f, 3.0f));   // 4e-10
    EXPECT_TRUE(base != Vector3(1.0f, 2.0f, 3.1f));
    EXPECT_FALSE(base.Equals(Vector3(1.0f + 5e-6f, 2.0f, 3.0f)));   // Equals is exact
    EXPECT_TRUE(Vector2(1.0f, 1.0f) == Vector2(1.0f, 1.0f + 5e-6f));
    EXPECT_FALSE(Vector4(0, 0, 0, 1) == Vector4(0, 0, 0, 1.0001f));
}

TEST(Vector3, TextHasTwoInvariantDecimals)
{
    struct Case { Vector3 value; const char* text; };
    const Case cases[] = {
        {{12.345f, 0.5f, -3.0f}, "(12.35, 0.50, -3.00)"},
        {{0.125f, 0.375f, -0.125f}, "(0.13, 0.38, -0.13)"},   // exact halves round away from zero
        {{-0.001f, -0.0f, 1234567.0f}, "(0.00, 0.00, 1234567.00)"},   // no "-0.00"
        {{0.004999f, 1.005f, 9.999f}, "(0.00, 1.00, 10.00)"},   // 1.005f is just below 1.005
        {{Mathf::Infinity, Mathf::NegativeInfinity, std::nanf("")}, "(Infinity, -Infinity, NaN)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToString(), c.text);
    EXPECT_EQ(Vector3(1.23456f, 0, 0).ToString(4), "(1.2346, 0.0000, 0.0000)");
    EXPECT_EQ(Vector2(1.5f, -2.25f).ToString(), "(1.50, -2.25)");
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "(1.00, 2.00, 3.00, 4.00)");
}

// The sign tells whether the turn from one direction to the other follows the axis: forward x
// right is up here, so turning right about up is positive. For opposite directions the cross
// product is zero and gives no sign; the result is then +180.
TEST(Vector3, AnglesAreDegreesAndSignedByTheLeftHandedAxis)
{
    struct Case { Vector3 from, to, axis; float angle, signedAngle; };
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), Vector3::up(), 90.0f, 90.0f},   // a turn to the right is positive
        {Vector3::forward(), Vector3::left(), Vector3::up(), 90.0f, -90.0f},
        {Vector3::forward(), Vector3::back(), Vector3::up(), 180.0f, 180.0f},
        {Vector3::forward(), {1.0f, 0.0f, 1.0f}, Vector3::up(), 45.0f, 45.0f},
        {Vector3::forward(), Vector3::forward() * 3.0f, Vector3::up(), 0.0f, 0.0f},
        {Vector3::zero(), Vector3::forward(), Vector3::up(), 0.0f, 0.0f},   // no direction: 0, never NaN
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
    }
    // Vector2 counts the other way from the turns about up above, so signs cannot be carried over
    // between the two types.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);   // counter-clockwise
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::down()), -90.0f, 1e-4f);
}

TEST(Vector3, ProjectionsReflectionAndLimits)
{
    const Vector3 v(3.0f, 4.0f, 5.0f);
    // The length of the target direction cancels out: dot 8 over squared length 4 is 2, times (0,
    // 2, 0) gives 4.
    ExpectNear(Vector3::Project(v, Vector3::up() * 2.0f), {0.0f, 4.0f, 0.0f});
    ExpectNear(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    ExpectNear(Vector3::ProjectOnPlane(v, Vector3::up()), {3.0f, 0.0f, 5.0f});   // the horizontal part
    // A zero normal defines no plane, so nothing is removed.
    ExpectNear(Vector3::ProjectOnPlane(v, Vector3::zero()), v);
    // v - 2 * dot(v, n) * n, with a dot of -1, turns the y part from -1 to 1.
    ExpectNear(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up()), {1.0f, 1.0f, 0.0f});
    ExpectNear(Vector3::ClampMagnitude({0.0f, 0.0f, 10.0f}, 2.0f), {0.0f, 0.0f, 2.0f});
    ExpectNear(Vector3::ClampMagnitude({0.0f, 1.0f, 0.0f}, 2.0f), {0.0f, 1.0f, 0.0f});
    ExpectNear(Vector3::MoveTowards(Vector3::zero(), {10.0f, 0.0f, 0.0f}, 3.0f), {3.0f, 0.0f, 0.0f});
    ExpectNear(Vector3::MoveTowards(Vector3::zero(), {1.0f, 0.0f, 0.0f}, 3.0f), {1.0f, 0.0f, 0.0f});   // no overshoot
    ExpectNear(Vector3::Lerp(Vector3::zero(), Vector3::one(), 2.0f), Vector3::one());   // clamped
    ExpectNear(Vector3::LerpUnclamped(Vector3::zero(), Vector3::one(), 2.0f), Vector3::one() * 2.0f);
    ExpectNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    ExpectNear(Vector3::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12});
    ExpectNear(Vector3::Min({1, 5, 3}, {2, 3, 4}), {1, 3, 3});
    ExpectNear(Vector3::Max({1, 5, 3}, {2, 3, 4}), {2, 5, 4});
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

// Direction and length are blended apart: halfway between forward and right is 45 degrees, and
// halfway between lengths 1 and 3 is 2.
TEST(Vector3, SlerpTurnsDirectionAndBlendsLength)
{
    ExpectNear(Vector3::Slerp(Vector3::forward(), Vector3::right() * 3.0f, 0.5f),
               Vector3(1.0f, 0.0f, 1.0f).normalized() * 2.0f);
    // Opposite directions leave the plane of the turn open, so the test accepts any result of
    // length 1 at right angles to the start.
    const Vector3 opposite = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
    EXPECT_NEAR(opposite.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(opposite, Vector3::forward()), 0.0f, 1e-5f);
}

TEST(Vector3, SmoothDampLimitsSpeedByLengthAndNeverOvershoots)
{
    Vector3 velocity;
    const Vector3 step = Vector3::SmoothDamp(Vector3::zero(), {10.0f, 0.0f, 0.0f}, velocity, 1.0f, 0.1f);
    ExpectNear(step, {0.172634f, 0.0f, 0.0f});   // same as the scalar form on one axis
    ExpectNear(velocity, {3.275789f, 0.0f, 0.0f});

    // A limit of 5 per second over smoothTime 1 caps the pull at length 5, not 5 per axis.
    velocity = Vector3::zero();
    // The gap (10, 10, 0) is 14.14 long and is cut to 5, which leaves 5 / sqrt(2) = 3.54 per axis.
    // Each axis therefore moves the scalar result for a limit of 5 divided by sqrt(2), about
    // 0.061.
    const Vector3 capped = Vector3::SmoothDamp(Vector3::zero(), {10.0f, 10.0f, 0.0f}, velocity, 1.0f, 0.1f, 5.0f);
    EXPECT_NEAR(capped.x, capped.y, 1e-6f);
    EXPECT_NEAR(capped.x, 0.0863170f / std::sqrt(2.0f) * 1.0f, 1e-5f);

    Vector3 position(0.0f, 0.0f, 0.0f);
    // At 40 per second a plain step of 0.02 would cover 0.8 of the distance of 1, so a second one
    // would pass the target.
    velocity = {0.0f, 0.0f, 40.0f};   // already rushing towards the target
    for (int i = 0; i < 200; ++i) {
        position = Vector3::SmoothDamp(position, {0.0f, 0.0f, 1.0f}, velocity, 0.3f, 0.02f);
        ASSERT_LE(position.z, 1.0f) << "frame " << i;
    }
    ExpectNear(position, {0.0f, 0.0f, 1.0f});
}

TEST(Vector3, ConvertsToAndFromTheOtherSizes)
{
    const Vector3 fromTwo = Vector2(1.0f, 2.0f);
    ExpectNear(fromTwo, {1.0f, 2.0f, 0.0f});
    const Vector2 toTwo = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(toTwo.Equals({1.0f, 2.0f}));
    // Widening fills the new components with 0, so w is 0 and not 1.
    const Vector4 four = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(four.Equals({1.0f, 2.0f, 3.0f, 0.0f}));
    // Narrowing drops w without dividing by it.
    const Vector3 back = Vector4(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_TRUE(back.Equals({1.0f, 2.0f, 3.0f}));
    Vector3 indexed(1.0f, 2.0f, 3.0f);
    indexed[2] = 7.0f;
    EXPECT_EQ(indexed[0] + indexed[1] + indexed[2], 10.0f);
}
