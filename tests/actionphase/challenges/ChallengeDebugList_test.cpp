// The developer challenge list of the driving HUD, built as the game builds it: one line per challenge, each
// line's buttons writing its own challenge's saved flag. Built against the developer flavour.
#include <gtest/gtest.h>

#include "actionphase/hud/UICheatScrollChallenge.h"
#include "content/challenges/ChallengeScreens.h"
#include "frame/BuildFlavour.h"
#include "platform/rect_transform.h"
#include "platform/support/temp_folder.h"
#include "platform/ui_widgets.h"
#include "playerdata/profile/ProfileRun.h"

// Fills a consented profile with three challenges, builds the list under a HUD object and works
// the buttons of the middle line. The middle line is pressed because a button bound to the first
// or last entry would then change a neighbour's flag, which the checks on entries 0 and 2 would
// catch.
TEST(UICheatScrollChallenge, EachCopiedLineSetsTheFlagOfItsOwnChallenge)
{
    ASSERT_TRUE(IsDeveloperBuild());
    TempFolder data;
    ProfileRun run(data.path(), {FirstCarRow()});
    run.StartAndConsent();
    const ChallengeID ids[] = {ChallengeID::trial_1, ChallengeID::radar_1, ChallengeID::destruction_1};
    for (ChallengeID id : ids) {
        run.AddChallenge(id);
        // AddChallenge appends, so back() is the entry just made. The enum value makes each key
        // different, so the name check on the second line can match its own entry only.
        run.challenges->ChallengeInfo.back().challengeNameKey = "name_" + std::to_string(static_cast<int>(id));
    }
    Engine& engine = run.save.harness.engine();
    RegisterChallengeScreens(engine);
    GameObject& hud = engine.CreateGameObject("Elements");
    hud.AddComponent<RectTransform>();
    BuildChallengeDebugList(hud);
    run.save.harness.frames(2);

    const UICheatScrollChallenge* list = engine.FindObjectOfType<UICheatScrollChallenge>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items.size(), 3u);
    UICheatChallengeScrollItem& second = *list->items[1];
    EXPECT_EQ(second.challengeNameKey->text(), run.challenges->ChallengeInfo[1].challengeNameKey);
    // The button is looked up beneath this line's own transform, since the copied lines share the
    // same child names.
    second.transform().Find("CheatCompleteButton")->gameObject().GetComponent<Button>()->Press();
    EXPECT_FALSE(run.challenges->ChallengeInfo[0].challengePersistentData->completed());
    EXPECT_TRUE(run.challenges->ChallengeInfo[1].challengePersistentData->completed());
    EXPECT_FALSE(run.challenges->ChallengeInfo[2].challengePersistentData->completed());
    // No frame runs between the press and this check, so the press itself has to refresh the
    // label.
    EXPECT_EQ(second.completedKey->text(), "TRUE");
    second.transform().Find("CheatUncompleteButton")->gameObject().GetComponent<Button>()->Press();
    EXPECT_FALSE(run.challenges->ChallengeInfo[1].challengePersistentData->completed());
    EXPECT_EQ(second.completedKey->text(), "FALSE");
}
