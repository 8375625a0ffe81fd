// The developer keys of the mission views, against the developer flavour: U replays a tween, and the bench's
// number keys drive the mission views.
#include <gtest/gtest.h>

#include "../frame/audio/AudioRig.h"
#include "GameHarness.h"
#include "content/testscenes/MissionScreensBenchScene.h"
#include "content/tutorial/MissionScreens.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "tutorial/screens/Debugger_UIMissionController.h"
#include "tutorial/screens/UIMissionController.h"
#include "tutorial/screens/UI_TweenOnUpdate.h"

using namespace ZUNO::FTUE;

namespace {
struct Keys : ::testing::Test {
    GameHarness harness;
    ScriptedInputBackend* keys = nullptr;

    void SetUp() override
    {
        auto backend = MakeScriptedInputBackend();
        keys = backend.get();
        Input::Install(harness.engine(), std::move(backend));
    }
    void Tap(KeyCode key)
    {
        keys->PressKey(key);
        harness.frames(1);
        keys->ReleaseKey(key);
        harness.frames(1);
    }
};
}  // namespace

TEST_F(Keys, UReplaysTheTweenInADeveloperBuild)
{
    GameObject& object = harness->CreateGameObject("Tweened");
    object.AddComponent<RectTransform>();
    object.AddComponent<CanvasGroup>().SetAlpha(1.0f);
    ZavSequence& sequence = object.AddComponent<ZavSequence>();
    ZavSequenceStep fade;
    fade.target = &object;
    fade.animationType = AnimType::FadeCanvasGroup;
    fade.duration = 1.0f;
    fade.targetFloat = 0.0f;
    sequence.sequenceSteps = {fade};
    object.AddComponent<UI_TweenOnUpdate>();
    harness.frames(1);
    Tap(KeyCode::U);
    EXPECT_TRUE(sequence.isPlaying());
}

TEST_F(Keys, TheBenchsNumberKeysDriveTheMissionViews)
{
    AudioRig audio{harness};
    RegisterMissionScreens(harness.engine());
    UIMissionController& ui = harness->CreateGameObject("MissionUI").AddComponent<UIMissionController>();
    harness->CreateGameObject("Bench").AddComponent<Debugger_UIMissionController>();
    harness.frames(2);
    ASSERT_TRUE(ui.initialized);
    Tap(KeyCode::Alpha2);
    EXPECT_TRUE(ui.isShowingMissionBoard());
    EXPECT_EQ(ui.missionBoard->lbTotalProgress->text(), "/7");
    harness.seconds(1.0);
    Tap(KeyCode::Alpha5);
    harness.seconds(1.0);
    EXPECT_EQ(ui.missionBoard->lbCurrentProgress->text(), "3");
    Tap(KeyCode::Alpha3);
    EXPECT_TRUE(ui.missionBoard->collapsed());
    Tap(KeyCode::Alpha7);
    EXPECT_FALSE(ui.isShowingMissionBoard());
}

// The developer builds' bench scene holds the mission views and the bench, so its keys drive them at once.
TEST_F(Keys, TheBenchSceneDrivesItsMissionViewsFromTheKeys)
{
    AudioRig audio{harness};
    RegisterMissionScreensBenchScene(harness.engine());
    harness->scenes().LoadScene(kMissionScreensBenchSceneName);
    harness.frames(2);
    UIMissionController* ui = harness->FindObjectOfType<UIMissionController>();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->initialized);
    Tap(KeyCode::Alpha2);
    EXPECT_TRUE(ui->isShowingMissionBoard());
    EXPECT_EQ(ui->missionBoard->lbTotalProgress->text(), "/7");
}
