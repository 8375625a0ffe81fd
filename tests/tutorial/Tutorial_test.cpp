// The mini tip box hides after its out animation (at once without one, also when that animation has no steps)
// and a later hide request replaces an earlier one's continuation;
// a cinematic that goes with its scene does not leave the toasts paused; the cinematic bars' skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "tutorial/cinematics/CinematicController.h"
#include "tutorial/missions/FTUEUIMiniTipBox.h"
#include "tutorial/cinematics/UICinematicBars.h"
#include "platform/ui_widgets.h"

namespace {
struct MiniTip : ::testing::Test {
    GameHarness harness;
    FTUEUIMiniTipBox* box = nullptr;
    std::vector<std::string> finished;

    void SetUp() override
    {
        GameObject& object = harness->CreateGameObject("MiniTip");
        object.AddComponent<RectTransform>();
        box = &object.AddComponent<FTUEUIMiniTipBox>();
        box->canvasGroup = object.AddComponent<CanvasGroup>();
        box->lbText = object.AddComponent<Text>();
    }
    // An out animation of `seconds` fading the box (none for a negative time, no steps for 0).
    void GiveOutAnimation(float seconds)
    {
        if (seconds < 0.0f) return;
        GameObject& holder = harness->CreateGameObject("Out", box->transform());
        ZavSequence& sequence = holder.AddComponent<ZavSequence>();
        if (seconds > 0.0f) {
            ZavSequenceStep step;
            step.target = &box->gameObject();
            step.animationType = AnimType::FadeCanvasGroup;
            step.duration = seconds;
            step.targetFloat = 0.0f;
            sequence.sequenceSteps.push_back(step);
        }
        sequence.SetupSequence();
        box->sequenceOUT = sequence;
    }
    std::function<void()> Note(std::string name)
    {
        return [this, name] { finished.push_back(name); };
    }
};
}  // namespace

TEST_F(MiniTip, HidesAfterItsOutAnimationOrAtOnceWithoutOne)
{
    struct Case {
        const char* name;
        float outSeconds;
        bool hiddenAtOnce;
    };
    const Case cases[] = {{"no out animation", -1.0f, true}, {"an out animation without steps", 0.0f, true},
                          {"a half-second out animation", 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        finished.clear();
        GiveOutAnimation(c.outSeconds);
        harness.frames(1);
        box->Show("Drive to the beacon");
        EXPECT_EQ(box->lbText->text(), "Drive to the beacon");
        EXPECT_TRUE(box->isShowing);
        EXPECT_FLOAT_EQ(box->canvasGroup->alpha(), 1.0f);
        box->Hide(Note("hidden"));
        EXPECT_EQ(box->isShowing, !c.hiddenAtOnce);
        harness.seconds(0.7);
        EXPECT_EQ(finished, std::vector<std::string>{"hidden"});
        EXPECT_FALSE(box->isShowing);
        EXPECT_FALSE(box->canvasGroup->blocksRaycasts());
    }
}

TEST_F(MiniTip, ALaterHideReplacesTheContinuationOfAnEarlierOneAndDeactivateKeepsItShowing)
{
    GiveOutAnimation(0.5f);
    harness.frames(1);
    box->Show("one");
    box->Deactivate();
    EXPECT_TRUE(box->isShowing) << "invisible, but still showing";
    EXPECT_FLOAT_EQ(box->canvasGroup->alpha(), 0.0f);
    box->Hide(Note("first"));
    harness.seconds(0.2);
    box->Hide(Note("second"));
    harness.seconds(0.8);
    EXPECT_EQ(finished, std::vector<std::string>{"second"});
}

TEST(CinematicController, ACinematicThatGoesWithItsSceneEndsForTheToasts)
{
    GameHarness harness;
    auto& cinematic = harness.Spawn<CinematicController>();
    int ended = 0;
    CinematicController::CinematicEnded.Add(EventKey::Explicit(&ended), [&ended] { ++ended; });
    cinematic.StartCinematic(nullptr);
    EXPECT_TRUE(CinematicController::IsCinematicPlaying());
    harness->DestroyImmediate(cinematic.gameObject());
    EXPECT_FALSE(CinematicController::IsCinematicPlaying());
    EXPECT_EQ(ended, 1);
    CinematicController::CinematicEnded.Clear();
}

// The skip button shows only with a skip continuation and answers from 2 s of real time after the bars came in,
// also while the game clock crawls, and only once.
TEST(UICinematicBars, TheSkipAnswersOnceFromTwoSecondsOfRealTimeAfterShowing)
{
    GameHarness harness;
    GameObject& root = harness->CreateGameObject("CinematicBars");
    UICinematicBars& bars = root.AddComponent<UICinematicBars>();
    bars.topBar = harness->CreateGameObject("Top", root.transform());
    bars.bottomBar = harness->CreateGameObject("Bottom", root.transform());
    GameObject& skip = harness->CreateGameObject("Skip", root.transform());
    skip.AddComponent<RectTransform>();
    bars.skipButton = skip.AddComponent<Button>();
    bars.Initialize();
    EXPECT_FALSE(bars.topBar->activeSelf());
    EXPECT_FALSE(skip.activeSelf());

    bars.Show(nullptr);
    EXPECT_TRUE(bars.active && bars.topBar->activeSelf() && bars.bottomBar->activeSelf());
    EXPECT_FALSE(skip.activeSelf()) << "no continuation, no skip button";

    int skipped = 0;
    bars.Show([&] { ++skipped; });
    EXPECT_TRUE(skip.activeSelf());
    harness->time().SetTimeScale(0.00001f);
    harness.seconds(1.9);
    bars.skipButton->Press();
    EXPECT_EQ(skipped, 0);
    harness.seconds(0.2);
    bars.skipButton->Press();
    bars.skipButton->Press();
    EXPECT_EQ(skipped, 1);
    bars.Hide();
    EXPECT_FALSE(bars.active || bars.topBar->activeSelf() || skip.activeSelf());
}
