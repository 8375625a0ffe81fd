/*
 * Checks what a single tween does to the value it drives: easing, delay, loops, from and relative
 * modes, snapping, value kinds and time scale. A typical test builds a tween, plays it, steps
 * whole frames and compares the value with one worked out by hand. The start is read only when the
 * tween starts, after any delay, and several expectations depend on that.
 */
#include <cmath>
#include <limits>

#include "TweenFixture.h"

using TweenValues = TweenFixture;

TEST_F(TweenValues, FloatFollowsItsEaseAtKeyTimes)
{
    struct Case { Ease ease; int frames; float expected; };
    // Over 1 s, one frame is t = 0.25. Out-quad gives 1 - 0.75 * 0.75 = 0.4375, hence 43.75 of
    // 100, and in-cubic at 0.5 gives 0.125.
    const Case cases[] = {
        {Ease::Linear, 1, 25.0f},   {Ease::Linear, 2, 50.0f},   {Ease::Linear, 4, 100.0f},
        {Ease::OutQuad, 1, 43.75f}, {Ease::OutQuad, 2, 75.0f},  {Ease::OutQuad, 4, 100.0f},
        {Ease::InCubic, 2, 12.5f},  {Ease::Unset, 2, 75.0f},   // unset takes the default ease, out-quad
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << ", frames " << c.frames);
        value = 0.0f;
        Tween tween = FloatTween(100.0f, 1.0f).SetEase(c.ease);
        tween.Play();
        Step(c.frames);
        EXPECT_FLOAT_EQ(value, c.expected);
        // Cases that stop early leave an unfinished tween, which would go on writing to value in
        // the next case.
        tween.Kill();
    }
}

TEST_F(TweenValues, CustomCurveReplacesTheEase)
{
    // The curve's result is used as it is, 1.2 * 10 = 12, and at the end too: completion does not
    // pull the value back to 10.
    Tween tween = FloatTween(10.0f, 1.0f).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.2f; });
    tween.Play();
    Step(1);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(value, 12.0f);   // curves may overshoot
    Step(1);
    EXPECT_FLOAT_EQ(value, 12.0f);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenValues, NothingPlaysOnCreationAndCompletionKeepsTheTween)
{
    Tween tween = FloatTween(10.0f, 0.5f);
    Step(4);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());

    tween.Play();
    Step(2);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());

    // With both settings on, the next tween needs no Play and is gone once it completes, while the
    // one above stayed active.
    tweens.settings().autoPlayTweens = true;
    tweens.settings().autoKill = true;
    Tween autoTween = FloatTween(20.0f, 0.25f);
    Step(1);
    EXPECT_FLOAT_EQ(value, 20.0f);
    EXPECT_FALSE(autoTween.IsActive());
}

TEST_F(TweenValues, StartValueIsReadWhenTheTweenStarts)
{
    value = 10.0f;
    Tween tween = FloatTween(110.0f, 1.0f).SetEase(Ease::Linear);
    tween.Play();
    // Read at the start, the run is 30 to 110 and halfway is 70; a start taken at creation would
    // give 60.
    value = 30.0f;   // changed after creation, before the first step
    Step(2);
    EXPECT_FLOAT_EQ(value, 70.0f);
}

TEST_F(TweenValues, DelayHoldsTheStartAndItsCallbacks)
{
    Tween tween = FloatTween(100.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // The play callback waits for the delay just as the start one does, and Elapsed stays at 0
    // meanwhile.
    tween.OnPlay(Note("play")).OnStart(Note("start"));
    tween.Play();
    Step(1);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.0f);
    Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"play", "start"}));
    Step(1);
    EXPECT_FLOAT_EQ(value, 25.0f);
    Step(3);
    EXPECT_FLOAT_EQ(value, 100.0f);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenValues, LoopKindsRepeatMirrorOrAccumulate)
{
    struct Case { LoopType type; int loops; int frames; float expected; };
    // A loop is 4 frames from 0 to 10. Frame 5 is a quarter into the second loop: restart gives
    // 2.5, yoyo 10 - 2.5 = 7.5, incremental 10 + 2.5 = 12.5. On its last frame the restart kind
    // stays at 10 and does not drop back to 0.
    const Case cases[] = {
        {LoopType::Restart, 3, 5, 2.5f},      {LoopType::Restart, 3, 10, 5.0f},    {LoopType::Restart, 3, 12, 10.0f},
        {LoopType::Yoyo, 3, 5, 7.5f},         {LoopType::Yoyo, 3, 9, 2.5f},        {LoopType::Yoyo, 3, 12, 10.0f},
        {LoopType::Yoyo, 2, 8, 0.0f},         // an even number of yoyo loops ends where it began
        {LoopType::Incremental, 3, 5, 12.5f}, {LoopType::Incremental, 3, 10, 25.0f},
        {LoopType::Incremental, 3, 12, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop type " << static_cast<int>(c.type) << " x" << c.loops << ", frames "
                                        << c.frames);
        value = 0.0f;
        int loopsDone = 0;
        Tween tween = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        tween.OnStepComplete([&loopsDone] { ++loopsDone; });
        tween.Play();
        Step(c.frames);
        EXPECT_FLOAT_EQ(value, c.expected);
        // Integer division counts the whole loops: 5 frames make 1, 10 make 2.
        EXPECT_EQ(loopsDone, c.frames / 4);
        EXPECT_EQ(tween.IsComplete(), c.frames == 4 * c.loops);
        // The step callback refers to this iteration's loopsDone, so the tween must be dead before
        // that goes out of scope.
        tween.Kill();
    }
}

TEST_F(TweenValues, EndlessLoopsNeverComplete)
{
    Tween tween = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    tween.Play();
    // 41 frames are 10.25 s: ten whole loops and a quarter of the eleventh.
    Step(41);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_EQ(tween.CompletedLoops(), 10);
    EXPECT_EQ(tween.Duration(), std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(tween.Duration(false), 1.0f);
    tween.Complete();
    EXPECT_FALSE(tween.IsComplete());   // no end to jump to
}

TEST_F(TweenValues, FromModeAppliesItsStartOnlyWhenTheTweenStarts)
{
    struct Case { const char* name; float fromValue; bool useEnd; bool isRelative; float atHalf; };
    // From mode makes the current value, 10, the end. A relative from value is added to it, 10 + 6
    // = 16. Without a from value the tween's own end serves as the start: 100, or 10 + 100 = 110
    // when relative.
    const Case cases[] = {
        {"given value", 50.0f, false, false, 30.0f},   // 50 -> 10
        {"relative value", 6.0f, false, true, 13.0f},  // 16 -> 10
        {"end value", 0.0f, true, false, 55.0f},       // 100 -> 10
        {"relative end", 0.0f, true, true, 60.0f},     // 110 -> 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 10.0f;
        Tween tween = FloatTween(100.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f);
        if (c.useEnd) {
            tween.From(c.isRelative);
        } else {
            tween.From(c.fromValue, c.isRelative);
        }
        tween.Play();
        EXPECT_FLOAT_EQ(value, 10.0f);   // not at once
        Step(1);
        // atHalf is the mean of the start and 10, so the start is twice atHalf minus 10, for
        // example 2 * 30 - 10 = 50.
        EXPECT_FLOAT_EQ(value, 2.0f * c.atHalf - 10.0f);   // the start, applied as the delay ends
        Step(2);
        EXPECT_FLOAT_EQ(value, c.atHalf);
        Step(2);
        EXPECT_FLOAT_EQ(value, 10.0f);
        tween.Kill();
    }
}

namespace {
// A tween of T from `start` to `end` in From mode: a value of another kind is refused with a warning, and the
// from value (quaternions normalised) is where the tween stands as its delay ends.
template <class T, class Other>
void CheckFromOfKind(TweenFixture& f, const char* kind, T start, T end, T from, T expectedStart, Other other)
{
    SCOPED_TRACE(kind);
    T current = start;
    Tween tween = f.tweens.To([&current] { return current; }, [&current](T v) { current = v; }, end, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetDelay(0.25f);
    const std::size_t linesBefore = f.harness->log().Recent().size();
    // A refused value must leave the tween usable: the From after it still takes effect.
    tween.From(other);
    EXPECT_EQ(f.harness->log().Recent().size(), linesBefore + 1) << "the other kind is refused with a warning";
    tween.From(from);
    tween.Play();
    f.Step(1);
    EXPECT_TRUE(current == expectedStart);
    // The getter and setter refer to the local current, so the tween must be killed before this
    // function returns.
    tween.Kill();
}
}  // namespace

TEST_F(TweenValues, FromTakesAValueOfTheTweensOwnKindOnly)
{
    // Numbers are not converted either: a float tween refuses an int, and an int tween refuses a
    // float.
    CheckFromOfKind(*this, "float", 1.0f, 2.0f, 7.0f, 7.0f, 3);
    CheckFromOfKind(*this, "int", 1, 2, 7, 7, 3.0f);
    CheckFromOfKind(*this, "Vector2", Vector2{}, Vector2{1, 1}, Vector2{5, 6}, Vector2{5, 6}, 3);
    CheckFromOfKind(*this, "Vector3", Vector3{}, Vector3{1, 1, 1}, Vector3{5, 6, 7}, Vector3{5, 6, 7}, 3);
    CheckFromOfKind(*this, "Vector4", Vector4{}, Vector4{1, 1, 1, 1}, Vector4{5, 6, 7, 8}, Vector4{5, 6, 7, 8}, 3);
    CheckFromOfKind(*this, "Color", Color::black(), Color::white(), Color{0.1f, 0.2f, 0.3f, 0.4f},
                    Color{0.1f, 0.2f, 0.3f, 0.4f}, 3);
    // The from value (0, 0, 2, 2) is not of unit length; normalised, it is a turn of 90 degrees
    // about z.
    CheckFromOfKind(*this, "Quaternion", Quaternion::identity(), Quaternion::Euler(0, 90, 0),
                    Quaternion{0, 0, 2, 2}, Quaternion::Euler(0, 0, 90), 3);
}

TEST_F(TweenValues, RelativeEndIsAnOffsetFromTheStart)
{
    value = 10.0f;
    Tween tween = FloatTween(5.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
    tween.Play();
    Step(2);
    EXPECT_FLOAT_EQ(value, 12.5f);
    Step(2);
    EXPECT_FLOAT_EQ(value, 15.0f);
}

TEST_F(TweenValues, SnappingAndIntegersRoundHalfToEven)
{
    Tween snapped = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).SetSnapping();
    int counter = 0;
    Tween counting = tweens.To([&counter] { return counter; }, [&counter](int v) { counter = v; }, 10, 1.0f);
    counting.SetEase(Ease::Linear);
    snapped.Play();
    counting.Play();
    Step(1);
    // Half to even takes 2.5 down to 2 and 7.5 up to 8; rounding halves up would give 3 here.
    EXPECT_FLOAT_EQ(value, 2.0f);   // 2.5
    EXPECT_EQ(counter, 2);
    Step(2);
    EXPECT_FLOAT_EQ(value, 8.0f);   // 7.5
    EXPECT_EQ(counter, 8);
}

TEST_F(TweenValues, VectorColourAndRotationKinds)
{
    Vector3 position;
    Color colour(1.0f, 0.0f, 0.0f, 1.0f);
    Quaternion rotation = Quaternion::Euler(0.0f, 350.0f, 0.0f);
    // The handles are dropped at once, and the engine still runs the tweens.
    tweens.To([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3(4.0f, -8.0f, 2.0f), 1.0f)
        .SetEase(Ease::Linear)
        .Play();
    tweens.To([&] { return colour; }, [&](Color c) { colour = c; }, Color(0.0f, 1.0f, 0.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear)
        .Play();
    tweens.To([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, Quaternion::Euler(0.0f, 30.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear)
        .Play();
    Step(2);
    EXPECT_EQ(position, Vector3(2.0f, -4.0f, 1.0f));
    EXPECT_FLOAT_EQ(colour.r, 0.5f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    EXPECT_LT(Quaternion::Angle(rotation, Quaternion::Euler(0.0f, 10.0f, 0.0f)), 0.01f);   // the short way, through 0
}

TEST_F(TweenValues, ScaledTweensStandStillAtTimeScaleZero)
{
    float scaled = 0.0f;
    Tween scaledTween = tweens.To([&] { return scaled; }, [&](float v) { scaled = v; }, 10.0f, 1.0f);
    // SetUpdate(false) puts this tween on scaled time.
    scaledTween.SetEase(Ease::Linear).SetUpdate(false).Play();
    Tween unscaledTween = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear);   // unscaled is the default
    unscaledTween.Play();
    harness.SetTimeScale(0.0f);
    Step(4);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    harness.SetTimeScale(0.5f);
    // Two frames at half speed are 0.25 s of scaled time, a quarter of the way to 10.
    Step(2);
    EXPECT_FLOAT_EQ(scaled, 2.5f);
}
