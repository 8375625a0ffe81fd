/*
 * Checks the rotation type: how it is built from Euler angles, an axis or a pair of directions,
 * how it is read back, and how rotations combine and blend. Angles are in degrees. Results are
 * mostly compared by turning a vector or as rotations, because q and -q, or two different Euler
 * triples, can mean the same turn. Several tests pin down the fallback for input that has no
 * direction, which is the identity in most of these cases.
 */
#include <gtest/gtest.h>

#include "math_expect.h"

TEST(Quaternion, EulerRollsThenPitchesThenYaws)
{
    struct Case { Vector3 euler; Vector3 input; Vector3 expected; };
    // The mixed cases tell the order apart. With (90, 0, 90) the roll takes right to up and the
    // pitch then takes up to forward; pitching first would leave right alone, and the roll would
    // end at up.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},   // yaw right
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},    // positive pitch looks down
        {{0, 0, 90}, Vector3::right(), Vector3::up()},        // positive roll turns right into up
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},   // pitch before yaw
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // roll before pitch
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},     // roll before yaw
        {{0, 180, 0}, {1, 2, 3}, {-1, 2, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Euler" + c.euler.ToString());
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
    // In a product the rightmost factor acts first, so this rolls about forward, pitches about
    // right and then yaws about up.
    const Quaternion composed = Quaternion::AngleAxis(30, Vector3::up()) * Quaternion::AngleAxis(20, Vector3::right()) *
                                Quaternion::AngleAxis(10, Vector3::forward());
    ExpectSameRotation(Quaternion::Euler(20, 30, 10), composed);
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360)
{
    struct Case { Vector3 euler; Vector3 expected; };
    // Read-back angles lie from 0 up to but not including 360, so -10 comes back as 350 and 400 as
    // 40.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 360, 0}, {0, 0, 0}},          // never 360
        {{0, -1e-3f, 0}, {0, 359.999f, 0}},
        {{0, -1e-5f, 0}, {0, 0, 0}},       // 359.99999 is 360 in float, which reads 0
        {{90, 0, 0}, {90, 0, 0}},          // straight down: the roll folds into the yaw
        {{-90, 0, 0}, {270, 0, 0}},
        {{90, 30, 0}, {90, 30, 0}},
        {{45, 400, 720}, {45, 40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Euler" + c.euler.ToString());
        const Vector3 readBack = Quaternion::Euler(c.euler).eulerAngles();
        // The slack is in degrees and wider than elsewhere, since angles taken back out of a float
        // quaternion lose precision.
        ExpectNear(readBack, c.expected, 2e-3f);
    }
}

TEST(Quaternion, EulerRoundTripGivesTheSameRotation)
{
    for (int i = 0; i < 500; ++i) {
        // Different steps per axis, wrapped into -360 to 360, spread the samples without a random
        // generator, so a failure repeats.
        const Vector3 euler(std::fmod(i * 37.3f, 720.0f) - 360.0f, std::fmod(i * 91.7f, 720.0f) - 360.0f,
                            std::fmod(i * 53.1f, 720.0f) - 360.0f);
        SCOPED_TRACE("Euler" + euler.ToString());
        const Quaternion q = Quaternion::Euler(euler);
        const Vector3 readBack = q.eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_GE(readBack[axis], 0.0f);
            ASSERT_LT(readBack[axis], 360.0f);
        }
        // The rotations are compared, not the angles: a pitch beyond 90 degrees reads back as
        // another triple for the same turn.
        ExpectSameRotation(Quaternion::Euler(readBack), q, 1e-5f);
    }
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpUp)
{
    struct Case { Vector3 forward, up, expectedEuler; };
    // Neither direction has to be of unit length or at right angles to the other. For (0, -1, 1)
    // the up vector only picks the roll, and the result still points exactly along forward.
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), {0, 90, 0}},
        {{1, 0, 1}, Vector3::up(), {0, 45, 0}},
        {{0, -1, 1}, Vector3::up(), {45, 0, 0}},    // looking down is positive pitch
        {Vector3::forward(), Vector3::right(), {0, 0, 270}},   // up towards the right: rolled clockwise
        {Vector3::back(), Vector3::up(), {0, 180, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("forward " + c.forward.ToString() + " up " + c.up.ToString());
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::forward(), c.forward.normalized());
        ExpectSameRotation(q, Quaternion::Euler(c.expectedEuler));
    }
    // A zero forward gives no direction to look in, so the result is the identity.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()).Equals(Quaternion::identity()));
    // Forward along up: no roll to choose from, but still looks where it is told.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Quaternion, AngleAxisAndItsReadBack)
{
    const Quaternion q = Quaternion::AngleAxis(120.0f, {1, 1, 0});
    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0f, 1e-3f);
    ExpectNear(axis, Vector3(1, 1, 0).normalized());
    // The identity has no axis of its own, so right is reported. The variables still hold the 120
    // degree result, which shows that both are overwritten.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    ExpectNear(axis, Vector3::right());
    // A zero axis can't be normalised and gives no turn at all.
    EXPECT_TRUE(Quaternion::AngleAxis(45.0f, Vector3::zero()).Equals(Quaternion::identity()));
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoTheOther)
{
    // Opposite directions are the hard cases: their cross product is zero, so another
    // perpendicular axis has to be found for the half turn. Lengths don't matter, as the pair
    // scaled by 5 shows.
    const Vector3 pairs[][2] = {
        {Vector3::forward(), Vector3::right()}, {{1, 2, 3}, {-3, 0.5f, 2}}, {Vector3::up(), Vector3::down()},
        {Vector3::right(), Vector3::left()},    {Vector3::forward(), Vector3::forward() * 5.0f},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0].ToString() + " -> " + pair[1].ToString());
        ExpectNear(Quaternion::FromToRotation(pair[0], pair[1]) * pair[0].normalized(), pair[1].normalized());
    }
}

TEST(Quaternion, InverseProductAndEquality)
{
    const Quaternion q = Quaternion::Euler(33, -71, 12);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity());
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3});
    const Quaternion a = Quaternion::Euler(0, 90, 0), b = Quaternion::Euler(90, 0, 0);
    // Applying a product equals applying the right factor first and the left one after it.
    ExpectNear((a * b) * Vector3::forward(), a * (b * Vector3::forward()));
    // Equality looks at the dot product, the cosine of half the angle between the two. A tenth of
    // a degree leaves it about 4e-7 below 1 and counts as equal; a whole degree leaves it about
    // 4e-5 below and doesn't.
    EXPECT_TRUE(q == Quaternion::Euler(33, -71, 12.1f));   // within the dot tolerance
    EXPECT_FALSE(q == Quaternion::Euler(33, -71, 13.0f));
    // A quaternion of length zero can't be scaled to unit length, so normalising it gives the
    // identity.
    EXPECT_TRUE(Quaternion(0, 0, 0, 0).normalized().Equals(Quaternion::identity()));
}

TEST(Quaternion, InterpolationTakesTheShortArc)
{
    const Quaternion start = Quaternion::identity();
    const Quaternion end = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(start, end, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(start, end, 2.0f), end);   // clamped
    // Without the clamp, t = 2 carries on past the end to twice the angle.
    ExpectSameRotation(Quaternion::SlerpUnclamped(start, end, 2.0f), Quaternion::Euler(0, 180, 0));
    const Quaternion negated(-end.x, -end.y, -end.z, -end.w);   // same rotation, other hemisphere
    // The dot product with the start is negative here, so one side has to be negated before
    // blending. Otherwise the blend would take the long way round and be at -135 degrees half way.
    ExpectSameRotation(Quaternion::Slerp(start, negated, 0.5f), Quaternion::Euler(0, 45, 0));
    const Quaternion lerped = Quaternion::Lerp(start, negated, 0.5f);
    // A straight blend cuts across the arc and would have a length of about 0.92 here, so Lerp has
    // to normalise its result.
    EXPECT_NEAR(Quaternion::Dot(lerped, lerped), 1.0f, 1e-6f);
    ExpectSameRotation(lerped, Quaternion::Euler(0, 45, 0));
}

TEST(Quaternion, AngleBetweenAndRotateTowards)
{
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The angle is measured the short way, across 0, and not as 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);
    // Differences small enough for the two to count as equal read as exactly 0.
    EXPECT_EQ(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0.1f, 0)), 0.0f);   // within tolerance
    Quaternion q = Quaternion::identity();
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    q = Quaternion::RotateTowards(q, target, 30.0f);
    // A step of 30 out of 90 leaves 60.
    EXPECT_NEAR(Quaternion::Angle(q, target), 60.0f, 1e-2f);
    // The step is larger than the 60 degrees left, so it stops on the target instead of
    // overshooting.
    q = Quaternion::RotateTowards(q, target, 100.0f);
    EXPECT_TRUE(q == target);
}

TEST(Quaternion, TextHasFiveDecimals)
{
    // The components are written as x, y, z, w, with the real part last.
    EXPECT_EQ(Quaternion::identity().ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
}
