// Step sequences: building authored steps into one tween sequence, its events, placement, modes and clocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"
#include "platform/ui_text.h"
#include "ui/animation/ZavSequence.h"
#include "ui/animation/ZavSequenceManager.h"

namespace {

// Plays authored steps on one shared target and checks position, alpha, scale and events after
// whole frames of 0.25 s. The helpers describe single steps, MakeSequence puts them on a component
// of its own and records its start and complete events in the journal, and Step with a frame count
// lets time run. SetupSequence or the first PlaySequence turns the steps into a tween sequence, so
// a test fills the steps in before either call. The journal is shared by the sequences of a test,
// so its entries do not tell which one raised them.
struct StepSequences : ::testing::Test {
    static constexpr float kFrame = 0.25f;   // exact in binary, so times land on the expected values

    std::vector<std::string> journal;   // outlives the engine, whose sequences complete as they are destroyed
    GameHarness harness;
    GameObject* target = nullptr;
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;

    void SetUp() override
    {
        target = &harness->CreateGameObject("Target");
        rect = &target->AddComponent<RectTransform>();
        group = &target->AddComponent<CanvasGroup>();
    }

    // Describes a step without running it; the overload that takes a number of frames is the one
    // that moves time. Without an object of its own the step uses the shared target. The linear
    // ease makes the value at half time exactly half way, which the expected numbers rely on.
    ZavSequenceStep Step(AnimType kind, float duration, GameObject* on = nullptr)
    {
        ZavSequenceStep step;
        step.target = on ? on : target;
        step.animationType = kind;
        step.duration = duration;
        step.ease = Ease::Linear;
        return step;
    }
    ZavSequenceStep Move(Vector2 to, float duration)
    {
        ZavSequenceStep step = Step(AnimType::MoveTransformOrRectTransform, duration);
        step.targetVector2 = to;
        return step;
    }
    // With join set, the fade starts together with the step before it instead of after it.
    ZavSequenceStep Fade(float to, float duration, bool join)
    {
        ZavSequenceStep step = Step(AnimType::FadeCanvasGroup, duration);
        step.targetFloat = to;
        step.join = join;
        return step;
    }
    ZavSequenceStep Scale(float to, float duration)
    {
        ZavSequenceStep step = Step(AnimType::ScaleTransformOrRectTransform, duration);
        step.targetVector3 = Vector3(to, to, to);
        return step;
    }
    // Makes a new object per call, so one test can hold several sequences. Steps and listeners are
    // in place before the caller plays it, which lets the journal catch the first start event.
    ZavSequence& MakeSequence(std::vector<ZavSequenceStep> steps)
    {
        ZavSequence& sequence = harness->CreateGameObject("Sequence").AddComponent<ZavSequence>();
        sequence.sequenceSteps = std::move(steps);
        sequence.OnSequenceStart.Add(EventKey::Explicit(this, 1), [this] { journal.push_back("start"); });
        sequence.OnSequenceComplete.Add(EventKey::Explicit(this, 2), [this] { journal.push_back("complete"); });
        return sequence;
    }
    // Moves 100 along x over 1 s with a joined fade to 0 over 0.5 s, then scales to 2 over 1 s.
    ZavSequence& OrderedAndJoined()
    {
        // The fade ends inside the move, so the total is 1 + 1 = 2 s.
        return MakeSequence({Move({100.0f, 0.0f}, 1.0f), Fade(0.0f, 0.5f, true), Scale(2.0f, 1.0f)});
    }
    void Step(int frames = 1) { harness.frames(frames, kFrame); }
};

}  // namespace

TEST_F(StepSequences, OrderedAndJoinedStepsPlayWithTheirEventsOnRealTime)
{
    ZavSequenceManager::CustomAwake(harness.engine(), 100, 100);
    ZavSequence& sequence = OrderedAndJoined();
    harness.SetTimeScale(0.0f);   // interface animation runs through pause
    sequence.PlaySequence();
    EXPECT_EQ(journal, std::vector<std::string>{"start"});   // the silent first completion raises nothing
    EXPECT_FLOAT_EQ(sequence.seqDuration(), 2.0f);
    EXPECT_TRUE(sequence.isPlaying());

    // At 0.5 s the move is half way, the joined fade has just finished and the scale has not
    // begun.
    Step(2);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(target->transform().localScale().x, 1.0f);
    // At 1.5 s the move is complete and the scale is half way from 1 to 2.
    Step(4);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(target->transform().localScale().x, 1.5f);
    EXPECT_EQ(journal, std::vector<std::string>{"start"});
    Step(2);
    EXPECT_FLOAT_EQ(target->transform().localScale().x, 2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(sequence.isPlaying());

    sequence.PlaySequence();   // a complete sequence replays from its start
    // The rewind shows at once, before a frame has run.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.0f);
    Step(8);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete", "start", "complete"}));
}

TEST_F(StepSequences, OnScaledTimeASequenceStandsStillAtTimeScaleZero)
{
    // Switched before the sequence is built and played, so that it runs on game time instead of
    // real time.
    Tweens(harness.engine()).settings().isIndependentUpdate = false;
    ZavSequence& sequence = OrderedAndJoined();
    harness.SetTimeScale(0.0f);
    sequence.PlaySequence();
    Step(4);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    harness.SetTimeScale(0.5f);
    Step(4);   // 1 s of real time is half a second of game time
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 50.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"start"});
    // Twelve frames at half speed add 1.5 s to the 0.5 s already played, which reaches the end at
    // 2 s.
    Step(12);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(StepSequences, PlayingTurnsABackwardSequenceForwardAndRestartsIt)
{
    ZavSequence& sequence = MakeSequence({Move({100.0f, 0.0f}, 1.0f)});
    sequence.PlaySequence();
    Step(4);
    sequence.PlayReverse();
    // Half a second backwards from the end at 100 brings x to 50.
    Step(2);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 50.0f);
    EXPECT_TRUE(sequence.GetSequence().IsBackwards());
    sequence.PlaySequence();
    EXPECT_FALSE(sequence.GetSequence().IsBackwards());
    // A restart gives 25 after one frame; merely turning round at 50 would have given 75.
    Step(1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 25.0f);
}

TEST_F(StepSequences, PostDelayOfAJoinedStepComesBeforeTheNextAppendedStep)
{
    ZavSequenceStep joined = Fade(0.0f, 0.5f, true);
    // The delay is counted from the end of the move at 1 s, not from the end of the shorter fade.
    // The scale thus runs from 1.5 s to 2.5 s; counted from the fade's end at 0.5 s, the delay
    // would vanish inside the move and the total would be 2 s.
    joined.postDelay = 0.5f;
    ZavSequence& sequence = MakeSequence({Move({100.0f, 0.0f}, 1.0f), joined, Scale(2.0f, 1.0f)});
    EXPECT_FLOAT_EQ(sequence.seqDuration(), 0.0f);   // nothing built before the first play or set-up
    sequence.SetupSequence();
    EXPECT_FLOAT_EQ(sequence.seqDuration(), 2.5f);
    sequence.PlaySequence();
    // 1.5 s is the moment the delay ends, so the scale is still at its start; two frames later it
    // is half way.
    Step(6);
    EXPECT_FLOAT_EQ(target->transform().localScale().x, 1.0f);
    Step(2);
    EXPECT_FLOAT_EQ(target->transform().localScale().x, 1.5f);
}

TEST_F(StepSequences, StepCallbacksComeOnlyFromListenersSetUpWithTheContent)
{
    int authoredPre = 0;
    int authoredPost = 0;
    int runtimePre = 0;
    ZavSequenceStep withAuthored = Move({100.0f, 0.0f}, 1.0f);
    withAuthored.onPreTween.AddAuthored(EventKey::Explicit(this, 1), [&authoredPre] { ++authoredPre; });
    withAuthored.onPostTween.AddAuthored(EventKey::Explicit(this, 2), [&authoredPost] { ++authoredPost; });
    ZavSequenceStep withRuntime = Scale(2.0f, 1.0f);
    // Added with Add and not AddAuthored: the sequence plays this step but does not call the
    // listener.
    withRuntime.onPreTween.Add(EventKey::Explicit(this, 3), [&runtimePre] { ++runtimePre; });
    ZavSequence& sequence = MakeSequence({withAuthored, withRuntime});
    sequence.PlaySequence();
    // 2.25 s, one frame past the 2 s the two steps last, so both have finished.
    Step(9);
    // The pre callback is held to a lower bound, while the post callback has to come exactly once.
    EXPECT_GT(authoredPre, 0);
    EXPECT_EQ(authoredPost, 1);
    EXPECT_EQ(runtimePre, 0);
}

TEST_F(StepSequences, FromModeOfAWidthStepKeepsTheHeightAndRelativeAddsTheCurrentWidth)
{
    // In from mode the step's 40 is where the width starts and the current 100 is where it ends.
    // Absolute runs 40 to 100 with 70 half way; relative starts at 100 + 40 = 140 and passes 120.
    struct Case { bool relative; float startWidth; float midWidth; };
    for (const Case& c : {Case{false, 40.0f, 70.0f}, Case{true, 140.0f, 120.0f}}) {
        SCOPED_TRACE(c.relative ? "relative" : "absolute");
        rect->SetSizeDelta({100.0f, 30.0f});
        ZavSequenceStep width = Step(AnimType::WidthRectTransform, 1.0f);
        width.targetFloat = 40.0f;
        width.from = true;
        width.relative = c.relative;
        ZavSequence& sequence = MakeSequence({width});
        sequence.PlaySequence();
        // The starting width is applied by PlaySequence itself, before a frame has run, and the
        // height of 30 stays untouched.
        EXPECT_EQ(rect->sizeDelta(), Vector2(c.startWidth, 30.0f));
        Step(2);
        EXPECT_EQ(rect->sizeDelta(), Vector2(c.midWidth, 30.0f));
        Step(2);
        EXPECT_EQ(rect->sizeDelta(), Vector2(100.0f, 30.0f));
    }
}

// Mend: the near-clip kind animates the near plane (its authored steps are ours); the far-clip kind the far one.
TEST_F(StepSequences, CameraClipKindsEachMoveTheirOwnPlane)
{
    // The value 5 appears in the one property the kind should move; the other two keep the
    // camera's initial values, so a kind wired to the wrong property fails.
    struct Case { AnimType kind; float nearClip; float farClip; float fieldOfView; };
    const std::vector<Case> cases{{AnimType::CameraNearClipPlane, 5.0f, 1000.0f, 60.0f},
                                  {AnimType::CameraFarClipPlane, 0.3f, 5.0f, 60.0f},
                                  {AnimType::CameraFieldOfView, 0.3f, 1000.0f, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // A new camera per case keeps the change of one kind from showing up in the next.
        GameObject& lens = harness->CreateGameObject("Lens");
        Camera& camera = lens.AddComponent<Camera>();
        ZavSequenceStep step = Step(c.kind, 1.0f, &lens);
        step.to = 5.0f;
        MakeSequence({step}).PlaySequence();
        Step(4);
        EXPECT_FLOAT_EQ(camera.nearClipPlane(), c.nearClip);
        EXPECT_FLOAT_EQ(camera.farClipPlane(), c.farClip);
        EXPECT_FLOAT_EQ(camera.fieldOfView(), c.fieldOfView);
    }
}

TEST_F(StepSequences, StepsThatYieldNoTweenAddNothingAndTheRestIsBuilt)
{
    GameObject& bare = harness->CreateGameObject("Bare");
    ZavSequenceStep noTarget = Move({1.0f, 0.0f}, 3.0f);
    noTarget.target = nullptr;
    ZavSequenceStep outside = Step(static_cast<AnimType>(99), 3.0f);
    ZavSequenceStep noComponent = Step(AnimType::FadeCanvasGroup, 3.0f, &bare);
    ZavSequenceStep audio = Step(AnimType::AudioSourceVolumeFade, 3.0f);
    ZavSequenceStep none = Step(AnimType::None, 3.0f);
    // Every step that should be skipped carries 3 s and a delay of 1 s, so counting even one of
    // them, or just its delay, would push the total above the valid move's 1 s.
    for (ZavSequenceStep* step : {&noTarget, &outside, &noComponent, &audio, &none}) step->postDelay = 1.0f;
    ZavSequence& sequence = MakeSequence({noTarget, outside, noComponent, audio, none, Move({100.0f, 0.0f}, 1.0f)});
    sequence.SetupSequence();
    EXPECT_FLOAT_EQ(sequence.seqDuration(), 1.0f);

    ZavSequence& empty = MakeSequence({});
    empty.PlaySequence();
    // With no steps, playing neither marks the sequence as built nor raises the start event.
    EXPECT_FALSE(empty.sequenceSetup());
    EXPECT_FALSE(empty.GetSequence().IsActive());
    EXPECT_TRUE(journal.empty());
}

TEST_F(StepSequences, LateSetupDurationIsMeasuredOnATemporaryBuild)
{
    ZavSequence& sequence = MakeSequence({Move({100.0f, 0.0f}, 1.0f), Scale(2.0f, 1.0f)});
    sequence.lateSetup = true;
    // Two steps of 1 s make a pass of 2 s, and three loops make 6 s.
    sequence.loops = 3;
    EXPECT_FLOAT_EQ(sequence.seqDuration(), 6.0f);
    EXPECT_FALSE(sequence.sequenceSetup());
    EXPECT_FALSE(sequence.isPlaying());
    // Measuring must leave nothing behind: neither the build flag nor a tween that is still
    // active.
    EXPECT_EQ(Tweens(harness.engine()).ActiveTweens(), 0);
}

TEST_F(StepSequences, KillingAllLeavesTheBuildFlagAndKillingOneClearsIt)
{
    ZavSequence& sequence = MakeSequence({Move({100.0f, 0.0f}, 1.0f)});
    sequence.PlaySequence();
    // This ends the tweens without telling the component, whose flag goes on saying that it is
    // built. PlaySequence trusts the flag, so it plays the dead sequence and nothing moves.
    ZavSequenceManager::KillAllSequences(harness.engine());
    EXPECT_TRUE(sequence.sequenceSetup());
    EXPECT_FALSE(sequence.isPlaying());
    sequence.PlaySequence();   // the dead sequence is not rebuilt
    EXPECT_FALSE(sequence.GetSequence().IsActive());

    // Clears the flag as well, so the next PlaySequence builds afresh. A sequence hit by
    // KillAllSequences needs this call before it can play again.
    sequence.KillSequence();
    EXPECT_FALSE(sequence.sequenceSetup());
    sequence.PlaySequence();
    EXPECT_TRUE(sequence.isPlaying());
    EXPECT_TRUE(ZavSequenceManager::IsSystemEnabled());
}

TEST_F(StepSequences, TextKindsTypeAndCount)
{
    GameObject& labelObject = harness->CreateGameObject("Label");
    labelObject.AddComponent<RectTransform>();
    Text& label = labelObject.AddComponent<Text>();
    ZavSequenceStep typing = Step(AnimType::RichTextText, 0.0f, &labelObject);
    typing.toString = "<b>Go</b>!";
    ZavSequence& typed = MakeSequence({typing});
    typed.PlaySequence();
    // A duration of zero is raised to 0.001 s in the component's own step, while the step made by
    // the test was copied and keeps its zero.
    EXPECT_FLOAT_EQ(typed.sequenceSteps.front().duration, 0.001f);
    // One frame of 0.25 s covers the 0.001 s, so the whole text is there with its tags intact.
    Step(1);
    EXPECT_EQ(label.text(), "<b>Go</b>!");

    ZavSequenceStep counter = Step(AnimType::RichTextCounter, 1.0f, &labelObject);
    counter.fromValue = 0;
    counter.endValue = 12345;
    MakeSequence({counter}).PlaySequence();
    Step(4);
    // The counter writes its final number with a comma between the thousands.
    EXPECT_EQ(label.text(), "12,345");
}

TEST_F(StepSequences, ImageKindsTweenColourAlphaAndFill)
{
    Image& image = target->AddComponent<Image>();
    image.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    struct Case { AnimType kind; Color colour; float fill; };
    ZavSequenceStep colour = Step(AnimType::Color, 1.0f);
    // The kinds read their end values from different fields: Color from targetColor,
    // ImageColorSprite from toColor, and the fade and fill kinds from targetFloat.
    colour.targetColor = {0.0f, 0.5f, 1.0f, 0.5f};
    ZavSequenceStep sprite = Step(AnimType::ImageColorSprite, 1.0f);
    sprite.toColor = {1.0f, 0.0f, 0.0f, 1.0f};
    ZavSequenceStep fade = Step(AnimType::ImageFadeSprite, 1.0f);
    fade.targetFloat = 0.25f;
    ZavSequenceStep fill = Step(AnimType::Fill, 1.0f);
    fill.targetFloat = 0.5f;
    // The cases share one image, so their order matters. The sprite case leaves opaque red, the
    // fade then changes just its alpha to 0.25, and the fill case expects that colour unchanged
    // while the fill drops from 1 to 0.5.
    const std::vector<std::pair<ZavSequenceStep, Case>> cases{
        {colour, {AnimType::Color, {0.0f, 0.5f, 1.0f, 0.5f}, 1.0f}},
        {sprite, {AnimType::ImageColorSprite, {1.0f, 0.0f, 0.0f, 1.0f}, 1.0f}},
        {fade, {AnimType::ImageFadeSprite, {1.0f, 0.0f, 0.0f, 0.25f}, 1.0f}},
        {fill, {AnimType::Fill, {1.0f, 0.0f, 0.0f, 0.25f}, 0.5f}}};
    for (const auto& [step, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(expected.kind));
        MakeSequence({step}).PlaySequence();
        Step(4);
        EXPECT_EQ(image.color(), expected.colour);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected.fill);
    }
}
