// The developer keys of the mission views, against the developer flavour: U replays a tween, and the bench's
// number keys drive the mission views; the bench's own views: the info popup and the countdown.
#include <gtest/gtest.h>

#include "../frame/audio/AudioRig.h"
#include "GameHarness.h"
#include "content/testscenes/MissionScreensBenchScene.h"
#include "content/tutorial/MissionScreens.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "tutorial/screens/Debugger_UIMissionController.h"
#include "tutorial/screens/UIMissionController.h"
#include "tutorial/screens/UIMission02_321.h"
#include "tutorial/screens/UI_MissionPopUp.h"
#include "tutorial/screens/UI_TweenOnUpdate.h"
#include "platform/particles.h"
#include "platform/ui_toolkit.h"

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

// The bench's info popup opens on the test mission with its button ringed; the first tap takes the ring away and
// opens the mini tip box, which closes by itself ten seconds later; the ring's sparks play when it shows again.
TEST_F(Keys, TheBenchsInfoPopUpOpensItsMiniTipboxFromItsButton)
{
    AudioRig audio{harness};
    RegisterMissionScreensBenchScene(harness.engine());
    harness->scenes().LoadScene(kMissionScreensBenchSceneName);
    harness.frames(2);
    UI_MissionPopUp* popUp = harness->FindObjectOfType<UI_MissionPopUp>();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->canvas->enabled());
    EXPECT_EQ(popUp->button_title->text(), "Debug Mission Name");
    EXPECT_TRUE(popUp->progressInfo_label->gameObject().activeSelf());
    ASSERT_TRUE(popUp->highLight && popUp->highLight->activeSelf());
    auto* sparks = popUp->highLight->GetComponent<ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_FALSE(sparks->isPlaying()) << "its first showing only finds the effect";

    Button* title = popUp->button_title->gameObject().GetComponentInParent<Button>();
    ASSERT_NE(title, nullptr);
    title->onClick.Raise();
    EXPECT_FALSE(popUp->highLight->activeSelf());
    ASSERT_TRUE(popUp->miniTipbox->activeSelf());
    EXPECT_TRUE(popUp->miniTipbox->GetComponent<ZavSequence>()->isPlaying()) << "it pops in as it opens";
    harness.seconds(10.5);
    EXPECT_FALSE(popUp->miniTipbox->activeSelf());

    popUp->ShowMissionInfo(MissionType::Destruction, false, false);
    EXPECT_TRUE(sparks->isPlaying());
}

// The bench's countdown shows three, two, one and go a second apart, each with its sound and alone on screen,
// and U plays it again from the start.
TEST_F(Keys, TheBenchsCountdownStepsThroughItsFiguresWithTheirSoundsAndUReplaysIt)
{
    RegisterMissionScreensBenchScene(harness.engine());
    harness->scenes().LoadScene(kMissionScreensBenchSceneName);
    harness.frames(1);
    AudioRig audio{harness};   // after the load, which would take its objects away
    UIMission02_321* countdown = nullptr;
    std::vector<std::string> shown;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        harness.frames(1);
        if (!countdown) countdown = harness->FindObjectOfType<UIMission02_321>();
        if (!countdown) continue;
        int active = 0;
        std::string name;
        for (const Ref<ZavSequence>& figure : countdown->sequences) {
            if (!figure->transform().parent()->gameObject().activeSelf()) continue;
            ++active;
            name = figure->transform().parent()->gameObject().name();
        }
        ASSERT_LE(active, 1) << "one figure at a time";
        if (active == 1 && (shown.empty() || shown.back() != name)) shown.push_back(name);
    }
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"Count_3", "Count_2", "Count_1", "Count_GO!"}));
    std::vector<std::string> sounds;
    for (const std::string& name : audio.Started())
        if (name.rfind("SFX_Mission_02_", 0) == 0) sounds.push_back(name);
    EXPECT_EQ(sounds, (std::vector<std::string>{"SFX_Mission_02_3", "SFX_Mission_02_2", "SFX_Mission_02_1",
                                                "SFX_Mission_02_GO"}));
    Tap(KeyCode::U);
    harness.seconds(1.1);
    EXPECT_TRUE(countdown->sequences.front()->transform().parent()->gameObject().activeSelf()) << "three again";
}
