// The self-driven UI tween components and the complex tween that drives a group of them.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"
#include "ui/animation/ZavUIFX_ComplexTween.h"
#include "ui/animation/ZavUIFX_TweenAlpha.h"
#include "ui/animation/ZavUIFX_TweenPosition_Simple.h"
#include "ui/animation/ZavUIFX_TweenScaleWH.h"

namespace {

// Runs tween components on one element of a headless engine, stepping frames of chosen length and
// reading back what reached the rect, the image or the tween's own clock. Add attaches a component
// and aims it at the shared rect, so several tweens in one test work on the same element. SetUp
// has to fill element and rect before Add is called.
struct UiTweenComponents : ::testing::Test {
    GameHarness harness;
    GameObject* element = nullptr;
    RectTransform* rect = nullptr;
    Image* image = nullptr;

    void SetUp() override
    {
        element = &harness->CreateGameObject("Element");
        rect = &element->AddComponent<RectTransform>();
        image = &element->AddComponent<Image>();
    }
    template <class T>
    T& Add()
    {
        T& tween = element->AddComponent<T>();
        tween.animationTarget = rect;
        return tween;
    }
    // Peaks at 1.2 halfway, ends at 1.
    static AnimationCurve Overshoot() { return AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}}); }
};

}  // namespace

TEST_F(UiTweenComponents, TimeUpLeavesTheLastFramesValueWithoutWritingTheTarget)
{
    ZavUIFX_TweenAlpha& fade = Add<ZavUIFX_TweenAlpha>();
    fade.targetAlpha = 1.0f;
    harness.frames(1);   // starts: takes the target's image
    fade.PlayAnimation();
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    harness.frames(3, 0.49f);   // 0.49 and 0.98 write; at 1.47 the time is up
    EXPECT_FALSE(fade.canAnimate);
    // Alpha runs from 0 to 1 over one second here, so 0.98 s gives 0.98. The step to 1.47 s ends
    // the tween without a closing write, which is why the value does not become 1.
    EXPECT_NEAR(image->color().a, 0.98f, 1e-5f);
    EXPECT_FLOAT_EQ(image->color().r, 1.0f);
}

TEST_F(UiTweenComponents, ZeroTimeEndsAtOnceOrWritesTheInitialValueEachFrameWhenLooping)
{
    ZavUIFX_TweenPosition_Simple& move = Add<ZavUIFX_TweenPosition_Simple>();
    move.animationTime = 0.0f;
    move.originalPosition = {5.0f, 0.0f, 0.0f};
    move.targetPosition = {50.0f, 0.0f, 0.0f};
    move.PlayAnimation();
    // 7 is neither the start 5 nor the target 50, so what remains after the frame shows whether
    // the tween wrote at all.
    rect->SetAnchoredPosition({7.0f, 0.0f});
    harness.frames(1);
    EXPECT_FALSE(move.canAnimate);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 7.0f);

    move.loop = true;
    move.PlayAnimation();
    for (int frame = 0; frame < 3; ++frame) {
        // Putting 7 back before each frame proves that the loop writes 5 again in that frame, not
        // just once at play.
        rect->SetAnchoredPosition({7.0f, 0.0f});
        harness.frames(1);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 5.0f);
        EXPECT_TRUE(move.canAnimate);
    }
}

TEST_F(UiTweenComponents, OvershootingCurveMovesPastTheTargetButAlphaStopsAtIt)
{
    ZavUIFX_TweenPosition_Simple& move = Add<ZavUIFX_TweenPosition_Simple>();
    move.animationCurve = Overshoot();
    move.targetPosition = {100.0f, 0.0f, 0.0f};
    ZavUIFX_TweenAlpha& fade = Add<ZavUIFX_TweenAlpha>();
    fade.animationCurve = Overshoot();
    fade.targetAlpha = 1.0f;
    harness.frames(1);
    move.PlayAnimation();
    fade.PlayAnimation();
    harness.frames(1, 0.5f);
    // At half time the curve gives 1.2, so x is 0 + 100 * 1.2 = 120, while the same factor on
    // alpha is cut to 1.
    EXPECT_NEAR(rect->anchoredPosition().x, 120.0f, 1e-3f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    EXPECT_NEAR(fade.currentChangeFactor, 1.2f, 1e-5f);   // the stored progress keeps the curve's value
}

// Kept as authored: a member of a complex tween that also steps itself advances twice per frame, once on real
// time and once on the group's scaled time; at time scale 0 only the group's half stands still.
TEST_F(UiTweenComponents, ComplexTweenMembersThatStepThemselvesAdvanceTwicePerFrame)
{
    ZavUIFX_TweenScaleWH& grow = Add<ZavUIFX_TweenScaleWH>();
    // Ten seconds is far more than the test plays, so neither tween ends and currentTime can be
    // compared directly.
    grow.animationTime = 10.0f;
    ZavUIFX_TweenPosition_Simple& move = Add<ZavUIFX_TweenPosition_Simple>();
    move.animationTime = 10.0f;
    // With this off the component does not step itself; the group alone moves it, 0.25 per frame
    // against 0.25 + 0.25 for the other one.
    move.singleAnimation = false;
    ZavUIFX_ComplexTween& group = element->AddComponent<ZavUIFX_ComplexTween>();
    group.fx_Array = {&grow, &move};
    harness.frames(1);
    group.PlayAnimation();

    harness.frames(1, 0.25f);
    EXPECT_FLOAT_EQ(grow.currentTime, 0.5f);
    EXPECT_FLOAT_EQ(move.currentTime, 0.25f);

    harness.SetTimeScale(0.0f);
    harness.frames(1, 0.25f);
    EXPECT_FLOAT_EQ(grow.currentTime, 0.75f);
    EXPECT_FLOAT_EQ(move.currentTime, 0.25f);

    // The group's half already stands still at time scale 0, so an unchanged 0.75 shows that the
    // pause also holds the member's own real-time step.
    group.PauseResumeAnimation(true);
    harness.frames(1, 0.25f);
    EXPECT_FLOAT_EQ(grow.currentTime, 0.75f);
    group.PauseResumeAnimation(false);
    harness.SetTimeScale(1.0f);
    // Both halves count again: 0.75 + 0.25 + 0.25 = 1.25.
    harness.frames(1, 0.25f);
    EXPECT_FLOAT_EQ(grow.currentTime, 1.25f);
}

TEST_F(UiTweenComponents, SwitchedOffComponentKeepsItsPlaceAndPlayOnAwakeStartsIt)
{
    // The fields are filled in while the object is off, so playOnAwake is already true when it is
    // switched on.
    element->SetActive(false);
    ZavUIFX_TweenAlpha& fade = Add<ZavUIFX_TweenAlpha>();
    fade.playOnAwake = true;
    fade.originalAlpha = 0.5f;
    element->SetActive(true);
    harness.frames(1);
    EXPECT_TRUE(fade.canAnimate);
    EXPECT_EQ(fade.UIImageComponent.get(), image);
    const float time = fade.currentTime;
    fade.SetEnabled(false);   // what a panel does while hidden
    harness.frames(5);
    EXPECT_FLOAT_EQ(fade.currentTime, time);
    // Disabling holds the tween rather than ending it: the clock stops but the playing flag stays
    // set.
    EXPECT_TRUE(fade.canAnimate);
}
