/*
 * Checks keyframe curves and colour gradients by evaluating them between, on and outside their
 * keys. Both take their keys in any order and sort them by time, and hold the end values beyond
 * the first and last key. The editing test is one running sequence: its later expectations depend
 * on the keys left by the earlier calls.
 */
#include <gtest/gtest.h>

#include "platform/curves.h"

TEST(AnimationCurve, HermiteBetweenKeysAndClampedOutside)
{
    const AnimationCurve curve({Keyframe(2.0f, 1.0f, -1.0f, 0.0f), Keyframe(0.0f, 0.0f, 0.0f, 2.0f)});   // unsorted
    struct Case { float time, value; };
    const Case cases[] = {
        {-5.0f, 0.0f}, {0.0f, 0.0f},
        {1.0f, 1.25f},   // 0.125 * 2 * 2 + 0.5 * 1 - 0.125 * -1 * 2: overshoot above the last key is allowed
        {2.0f, 1.0f}, {9.0f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << c.time;

    // Keys built from a time and a value alone have flat tangents, so s = 0.25 gives 0.1875 -
    // 0.03125 = 0.15625.
    const AnimationCurve flat({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)});
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);   // 3s^2 - 2s^3
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(1.0f, 7.0f)}).Evaluate(-3.0f), 7.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsAStep)
{
    // An infinite tangent can't go through the cubic formula, so the segment holds its left value
    // until the next key's own time.
    const AnimationCurve stepped({Keyframe(0.0f, 1.0f, 0.0f, Mathf::Infinity), Keyframe(1.0f, 5.0f)});
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, FactoriesShapes)
{
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    // The slope is (20 - 10) / (3 - 1) = 5, so half a unit past the start adds 2.5.
    EXPECT_NEAR(line.Evaluate(1.5f), 12.5f, 1e-4f);
    EXPECT_NEAR(line.Evaluate(2.9f), 19.5f, 1e-4f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_LT(ease.Evaluate(0.01f), 0.001f);   // flat start
    EXPECT_EQ(AnimationCurve::Constant(0.0f, 4.0f, 3.0f).Evaluate(2.0f), 3.0f);
    // Equal start and end times would mean dividing by zero for the slope; the curve gets a single
    // key instead.
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 9.0f).length(), 1);
}

TEST(AnimationCurve, EditingKeysKeepsThemSorted)
{
    AnimationCurve curve({Keyframe(0.0f, 0.0f), Keyframe(2.0f, 4.0f)});
    // AddKey returns the index where the key landed, or -1 when its time is taken.
    EXPECT_EQ(curve.AddKey(1.0f, 3.0f), 1);
    EXPECT_FLOAT_EQ(curve[1].inTangent, 2.0f);   // slope of the line through its neighbours
    EXPECT_FLOAT_EQ(curve[1].outTangent, 2.0f);
    EXPECT_EQ(curve.AddKey(1.0f, 9.0f), -1);     // a key already sits there
    EXPECT_EQ(curve.AddKey(Keyframe(-1.0f, 5.0f)), 0);
    EXPECT_EQ(curve.length(), 4);
    // The keys were at -1, 0, 1 and 2. Moving the first to 3 re-sorts them, and the new index is
    // returned.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3.0f, 1.0f)), 3);
    EXPECT_EQ(curve[3].time, 3.0f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.0f, 1.0f)), -1);   // would land on another key
    EXPECT_EQ(curve.MoveKey(7, Keyframe(5.0f, 1.0f)), -1);
    curve.RemoveKey(0);
    curve.RemoveKey(42);
    // The refused moves and the index out of range must have changed nothing: only the key at 0 is
    // gone, leaving 1, 2 and 3.
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[0].time, 1.0f);
}

TEST(Gradient, BlendsColoursAndAlphaSeparately)
{
    Gradient gradient;
    EXPECT_TRUE(gradient.Evaluate(0.3f).Equals(Color::white()));
    gradient.SetKeys({GradientColorKey(Color::blue(), 1.0f), GradientColorKey(Color::red(), 0.0f)},
                     {GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(0.0f, 1.0f)});
    // A quarter of the way from red to blue, with alpha falling from 1 to 0.75 on its own keys.
    EXPECT_TRUE(gradient.Evaluate(0.25f) == Color(0.75f, 0.0f, 0.25f, 0.75f));
    EXPECT_TRUE(gradient.Evaluate(-1.0f) == Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(gradient.Evaluate(2.0f) == Color(0.0f, 0.0f, 1.0f, 0.0f));
    // Empty lists fall back to opaque white, as a new gradient does.
    gradient.SetKeys({}, {});
    EXPECT_TRUE(gradient.Evaluate(0.5f).Equals(Color::white()));
}

TEST(Gradient, FixedModeHoldsEachKeyUpToItsTime)
{
    Gradient gradient;
    gradient.mode = GradientMode::Fixed;
    gradient.SetKeys({GradientColorKey(Color::red(), 0.3f), GradientColorKey(Color::green(), 0.6f),
                      GradientColorKey(Color::blue(), 1.0f)},
                     {GradientAlphaKey(0.5f, 0.5f), GradientAlphaKey(1.0f, 1.0f)});
    struct Case { float time; Color expected; };
    // The first key whose time is not before the asked time wins, so 0.3 is still red and 0.31 is
    // green. Alpha follows its own keys and switches after 0.5; past the last key its value holds.
    const Case cases[] = {
        {0.1f, {1, 0, 0, 0.5f}}, {0.3f, {1, 0, 0, 0.5f}}, {0.31f, {0, 1, 0, 0.5f}},
        {0.6f, {0, 1, 0, 1}},    {0.9f, {0, 0, 1, 1}},    {1.5f, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_TRUE(gradient.Evaluate(c.time) == c.expected) << c.time;
}
