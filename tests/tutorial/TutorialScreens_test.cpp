// The tutorial's navigation manager (Escape locked, rate-limited and handed to the tutorial; promotional popups
// refused), the mission info popup's mini tip box, the small animation helpers, and the developer-only keys.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "content/tutorial/MissionScreens.h"
#include "content/ui/UiBuild.h"
#include "frontend/menu/UIStarterPackPopUp.h"
#include "platform/input.h"
#include "platform/ui_toolkit.h"
#include "tutorial/screens/Debugger_UIMissionController.h"
#include "tutorial/screens/PlayParticleOnEnable.h"
#include "tutorial/screens/UIMissionController.h"
#include "tutorial/screens/UIMission02_321.h"
#include "tutorial/screens/UINavManagerFTUE.h"
#include "tutorial/screens/UI_MissionPopUp.h"
#include "tutorial/screens/UI_TweenOnUpdate.h"
#include "ui/navigation/DefaultSequencesNavPopUp.h"

using namespace ZUNO::FTUE;

namespace {

// Adds nothing to NavPopUp, but its own type lets SetUp find it with FindObjectOfType, and it
// stands for a popup that the refusal list does not name.
class InfoPopUp final : public NavPopUp {};

struct TutorialNavigation : ::testing::Test {
    GameHarness harness;
    UiSystem* ui = nullptr;
    UINavManagerFTUE* nav = nullptr;
    InfoPopUp* info = nullptr;
    UIStarterPackPopUp* starterPack = nullptr;
    int backs = 0;

    void SetUp() override
    {
        ui = &InstallHeadlessUi(harness.engine());
        // The canvas is built at the top level and only moved under the template's root at the
        // end, so one Instantiate yields the popups and the manager together.
        harness->RegisterTemplate("FtueUi", [](GameObject& root) {
            Engine& engine = root.engine();
            SceneUiRoot canvas = BuildSceneUiRoot(engine, "UiCanvas", UiScaling::ConstantPixels);
            GameObject& popUp = engine.CreateGameObject("InfoPopUp", canvas.object.transform());
            Stretched(popUp);
            popUp.AddComponent<Canvas>();
            popUp.AddComponent<GraphicRaycaster>();
            DefaultSequencesNavPopUp& defaults = popUp.AddComponent<DefaultSequencesNavPopUp>();
            defaults.popUpGroup = popUp.AddComponent<CanvasGroup>();
            popUp.AddComponent<InfoPopUp>().defaultSequences = &defaults;
            GameObject& promo = engine.CreateGameObject("StarterPack", canvas.object.transform());
            // Kept inactive, so the lookup in SetUp must pass true to find it, and a refused
            // ShowPopUp can be told by the object staying inactive.
            promo.SetActive(false);
            promo.AddComponent<UIStarterPackPopUp>();
            engine.CreateGameObject("Navigation", canvas.object.transform()).AddComponent<UINavManagerFTUE>();
            canvas.object.transform().SetParent(&root.transform(), false);
        });
        harness->Instantiate("FtueUi");
        harness.frames(2);
        nav = dynamic_cast<UINavManagerFTUE*>(UINavigationManager::instance());
        info = harness->FindObjectOfType<InfoPopUp>();
        starterPack = harness->FindObjectOfType<UIStarterPackPopUp>(true);
        ASSERT_TRUE(nav && info && starterPack);
        nav->ToggleUserInput(true);
        // OnBackFtue is static, so the handler is keyed by this fixture's address. It counts only
        // the Escapes that are handed on to the tutorial.
        UINavManagerFTUE::OnBackFtue.Add(EventKey::Explicit(this), [this] { ++backs; });
    }
    // Raises the UI's back action directly, so no input backend is needed, then runs one frame.
    void Escape()
    {
        ui->events().backAction.Raise();
        harness.frames(1);
    }
};

}  // namespace

TEST_F(TutorialNavigation, EscapeDoesNothingUntilAllowedThenActsOncePerTwoSeconds)
{
    Escape();
    EXPECT_EQ(backs, 0) << "locked until a tutorial step allows it";
    nav->SetEnableBack(true);
    // 1.9 s plus the single frame inside Escape stays under the two seconds. The 0.2 s that follow
    // bring the total to about 2.1 s, just past them.
    harness.seconds(1.9);
    Escape();
    EXPECT_EQ(backs, 0) << "ignored for two seconds after it was allowed";
    harness.seconds(0.2);
    Escape();
    EXPECT_EQ(backs, 1);
    harness.seconds(1.5);
    Escape();
    EXPECT_EQ(backs, 1) << "a second Escape within 2 s";
    // 1.5 + 0.6 puts this Escape about 2.1 s after the accepted one. The ignored Escape in between
    // must not restart the wait, or this one would come only 0.6 s into it and be refused too.
    harness.seconds(0.6);
    Escape();
    EXPECT_EQ(backs, 2);
}

TEST_F(TutorialNavigation, WithAPopupOpenEscapeClosesItInsteadOfReachingTheTutorial)
{
    nav->ShowPopUp(info);
    harness.seconds(1.0);
    ASSERT_EQ(nav->GetCurrentPopUp(), info);
    // Calls Back directly instead of raising the action, which shows that the lock also holds for
    // callers that bypass Escape.
    nav->Back();
    harness.seconds(1.0);
    EXPECT_EQ(nav->GetCurrentPopUp(), info) << "Back is locked as well";
    nav->SetEnableBack(true);
    harness.seconds(2.1);
    Escape();
    harness.seconds(1.0);
    EXPECT_EQ(nav->GetCurrentPopUp(), nullptr);
    EXPECT_EQ(backs, 0);
}

TEST_F(TutorialNavigation, TheStarterPackAndDailyRewardPopupsAreRefused)
{
    // The entries match type names, not object names: the object made in SetUp is called
    // StarterPack.
    EXPECT_EQ(nav->popUpsNotAllowed, (std::vector<std::string>{"UIStarterPackPopUp", "UIDailyReward"}));
    nav->ShowPopUp(starterPack);
    harness.seconds(1.0);
    EXPECT_EQ(nav->GetCurrentPopUp(), nullptr);
    EXPECT_FALSE(starterPack->gameObject().activeSelf());
    // A refusal must not block the manager: a popup that is not on the list still opens right
    // after it.
    nav->ShowPopUp(info);
    harness.seconds(1.0);
    EXPECT_EQ(nav->GetCurrentPopUp(), info);
}

namespace {
// A bare popup with just the two objects that the button switches, the tip box and the highlight,
// so its timing is tested without the mission screens' content.
struct InfoPopUpBox : ::testing::Test {
    GameHarness harness;
    UI_MissionPopUp* popUp = nullptr;
    GameObject* tip = nullptr;
    int closed = 0;

    void SetUp() override
    {
        GameObject& object = harness->CreateGameObject("MissionPopUp");
        popUp = &object.AddComponent<UI_MissionPopUp>();
        tip = &harness->CreateGameObject("MiniTipbox", object.transform());
        // The button toggles the tip, so it has to start hidden for the first click to open it.
        tip->SetActive(false);
        popUp->miniTipbox = *tip;
        popUp->highLight = harness->CreateGameObject("HighLight", object.transform());
        // Counts closings by the timer and by a tap alike, so a closing reported twice or not at
        // all shows in the total.
        UI_MissionPopUp::MiniTipboxClosed.Add(EventKey::Explicit(this), [this](UI_MissionPopUp*) { ++closed; });
    }
};
}  // namespace

TEST_F(InfoPopUpBox, TheButtonsTipClosesByItselfAfterTenSecondsOrAtASecondTap)
{
    popUp->OnButtonClick();
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_FALSE(popUp->highLight->activeSelf());
    harness.seconds(9.9);
    EXPECT_TRUE(tip->activeSelf());
    harness.seconds(0.2);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_EQ(closed, 1);

    popUp->OnButtonClick();
    harness.seconds(3.0);
    popUp->OnButtonClick();
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_EQ(closed, 2);
    popUp->OnButtonClick();
    // The second opening was tapped shut after 3 s and this third one followed at once. 8 s later
    // the second opening's timer would stand at 11 s, past its ten, so a timer left running would
    // have closed the tip by now. The further 2.1 s take the third opening's own timer to 10.1 s.
    harness.seconds(8.0);
    EXPECT_TRUE(tip->activeSelf()) << "the earlier opening's timer does not close the new one";
    harness.seconds(2.1);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_EQ(closed, 3);
}

TEST(UIMission02_321, EachCallShowsTheNextSequencesObjectAndWrapsAfterTheLast)
{
    GameHarness harness;
    UIMission02_321& cycler = harness->CreateGameObject("Countdown").AddComponent<UIMission02_321>();
    std::vector<GameObject*> steps;
    for (const char* name : {"Three", "Two", "One"}) {
        GameObject& step = harness->CreateGameObject(name, cycler.transform());
        step.SetActive(false);
        // The sequence sits on a child because NextSequence activates the parent of the sequence's
        // object, not the object itself.
        GameObject& holder = harness->CreateGameObject("Sequence", step.transform());
        cycler.sequences.emplace_back(holder.AddComponent<ZavSequence>());
        steps.push_back(&step);
    }
    // Four calls over three steps reach the wrap: call 2 shows One and sets the index to (2 + 1) %
    // 3 = 0, so call 3 shows Three again.
    for (int call = 0; call < 4; ++call) {
        SCOPED_TRACE(call);
        // Three is still active from call 0 when call 3 comes round, so it is switched off here;
        // otherwise the check below would pass without NextSequence doing anything.
        steps[static_cast<std::size_t>(call % 3)]->SetActive(false);
        cycler.NextSequence();
        EXPECT_TRUE(steps[static_cast<std::size_t>(call % 3)]->activeSelf());
        EXPECT_EQ(cycler.index, (call + 1) % 3);
    }
    UIMission02_321& empty = harness->CreateGameObject("Empty").AddComponent<UIMission02_321>();
    // With no sequences the call must return without touching the index, as there is no element to
    // show and no count to wrap by.
    empty.NextSequence();
    EXPECT_EQ(empty.index, 0);
}

TEST(PlayParticleOnEnable, TheEffectPlaysFromTheSecondActivationOn)
{
    GameHarness harness;
    GameObject& object = harness->CreateGameObject("Sparkles");
    // Switched off before the components are added, so that adding them does not already count as
    // an activation.
    object.SetActive(false);
    ParticleSystem& effect = object.AddComponent<ParticleSystem>();
    // With playOnAwake off the particle system does not start by itself, so any playing seen below
    // comes from PlayParticleOnEnable.
    effect.main.playOnAwake = false;
    object.AddComponent<PlayParticleOnEnable>();
    object.SetActive(true);
    EXPECT_FALSE(effect.isPlaying());
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(effect.isPlaying());
}

// In a release build the developer key replays nothing.
TEST(UI_TweenOnUpdate, TheUKeyPlaysNothingInARelease)
{
    GameHarness harness;
    GameObject& object = harness->CreateGameObject("Tweened");
    object.AddComponent<RectTransform>();
    object.AddComponent<CanvasGroup>().SetAlpha(1.0f);
    ZavSequence& sequence = object.AddComponent<ZavSequence>();
    ZavSequenceStep fade;
    fade.target = &object;
    fade.animationType = AnimType::FadeCanvasGroup;
    // A one-second fade would still be running two frames after the key press, so the final check
    // cannot miss a replay that started and already ended.
    fade.duration = 1.0f;
    fade.targetFloat = 0.0f;
    sequence.sequenceSteps = {fade};
    object.AddComponent<UI_TweenOnUpdate>();
    auto backend = MakeScriptedInputBackend();
    // Taken before the move: the engine then owns the backend, but the object stays where it is,
    // so the reference remains usable for pressing keys.
    ScriptedInputBackend& keys = *backend;
    Input::Install(harness.engine(), std::move(backend));
    harness.frames(1);
    keys.PressKey(KeyCode::U);
    harness.frames(2);
    EXPECT_FALSE(sequence.isPlaying());
}

// In a release build the bench's number keys do nothing either.
TEST(Debugger_UIMissionController, TheNumberKeysDoNothingInARelease)
{
    GameHarness harness;
    RegisterMissionScreens(harness.engine());
    auto backend = MakeScriptedInputBackend();
    ScriptedInputBackend& keys = *backend;
    Input::Install(harness.engine(), std::move(backend));
    UIMissionController& ui = harness->CreateGameObject("MissionUI").AddComponent<UIMissionController>();
    harness->CreateGameObject("Bench").AddComponent<Debugger_UIMissionController>();
    harness.frames(2);
    // The same key opens the mission board in a developer build, so a board that stays hidden here
    // means the press was not acted on.
    keys.PressKey(KeyCode::Alpha2);
    harness.frames(2);
    EXPECT_FALSE(ui.isShowingMissionBoard());
}
