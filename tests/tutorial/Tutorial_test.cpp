// The mini tip box hides after its out animation (at once without one, also when that animation has no steps)
// and a later hide request replaces an earlier one's continuation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "tutorial/missions/FTUEUIMiniTipBox.h"
#include "platform/ui_widgets.h"

namespace {
// Runs a tip box through Show, Hide and Deactivate on an object holding just the parts the tests
// look at. Continuations passed to Hide add their name to `finished`, so a missing, repeated or
// replaced one shows in the list. An out animation is given before the first frame and before
// Show.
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
        // A negative time leaves sequenceOUT unset, while 0 goes on to make a sequence with an
        // empty step list, so one number selects all three cases.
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
        // Called once the step is in the list, so the set-up sees the complete sequence.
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
        // The framework has already run SetUp once before the body; calling it again gives each
        // case a new box in the same harness. `finished` outlives the box and has to be cleared
        // separately.
        SetUp();
        finished.clear();
        GiveOutAnimation(c.outSeconds);
        harness.frames(1);
        box->Show("Drive to the beacon");
        EXPECT_EQ(box->lbText->text(), "Drive to the beacon");
        EXPECT_TRUE(box->isShowing);
        EXPECT_FLOAT_EQ(box->canvasGroup->alpha(), 1.0f);
        box->Hide(Note("hidden"));
        // Without steps to play, Hide finishes before it returns; with the 0.5 s fade the box
        // still counts as showing until the 0.7 s wait has passed the end.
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
    // The second request comes 0.2 s into the 0.5 s fade. Even a fade restarted there would end at
    // 0.7 s, and this wait runs to 1.0 s, so "first" had time to appear if it were still kept.
    harness.seconds(0.8);
    EXPECT_EQ(finished, std::vector<std::string>{"second"});
}
