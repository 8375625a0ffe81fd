// The panel bases on their own: registration with the manager, the steps' answers, layouts and toast types.
#include "UiSceneFixture.h"

// Overrides only ConfigureTopBars, with an empty body, so everything else the registration test
// sees comes from NavScreen itself.
class BareScreen : public NavScreen {
public:
    void ConfigureTopBars() override {}
};
class BarePopUp : public NavPopUp {};
// Both notices are empty, so the test has to judge this toast by its showed flag and its canvas.
class StrangerToast : public NavToast {
public:
    void OnScreenShowed() override {}
    void OnScreenHidden() override {}
};

namespace {

struct PanelRegistration : ::testing::Test {
    GameHarness harness;
    GameObject* canvas = nullptr;

    // Builds the canvas but no manager, because the test has to create one panel before the
    // manager exists and one after.
    void SetUp() override
    {
        InstallHeadlessUi(harness.engine());
        canvas = &harness->CreateGameObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    template <class T>
    T& Panel(const std::string& name)
    {
        // RectTransform and Canvas go on before T, so the panel component finds them on its object
        // when it is added; the test reads early.canvas straight afterwards.
        GameObject& object = harness->CreateGameObject(name, canvas->transform());
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>();
        return object.AddComponent<T>();
    }
};

using PanelSteps = UiSceneFixture;

// Counts by pointer identity, so 0 means not registered and 2 would mean registered twice. P is
// deduced from both arguments, which is why callers cast a derived panel to the registry's base
// type.
template <class P>
int Entries(const std::vector<UINavigationManager::Entry<P>>& registry, const P* panel)
{
    int count = 0;
    for (const auto& entry : registry) count += entry.panel.get() == panel ? 1 : 0;
    return count;
}

}  // namespace

TEST_F(PanelRegistration, PanelsRegisterOnceWhetherMadeBeforeOrAfterTheManager)
{
    BareScreen& early = Panel<BareScreen>("Early");
    EXPECT_FALSE(early.canvas->enabled());   // created switched off
    UINavigationManager& nav = harness->CreateGameObject("Nav", canvas->transform()).AddComponent<UINavigationManager>();
    BarePopUp& late = Panel<BarePopUp>("Late");
    EXPECT_EQ(Entries(nav.screens, static_cast<NavScreen*>(&early)), 1);
    EXPECT_EQ(Entries(nav.popUps, static_cast<NavPopUp*>(&late)), 1);
    UINavigationManager::Started.Raise();   // a second announcement registers nobody twice
    EXPECT_EQ(Entries(nav.screens, static_cast<NavScreen*>(&early)), 1);
    // Nav is a child of the canvas, but the group it switches is the one on the canvas object, not
    // one on its own.
    EXPECT_EQ(nav.canvasGroup.get(), canvas->GetComponent<CanvasGroup>());

    // Until the manager starts both input flags are off and any re-evaluation closes the gate.
    nav.ToggleAdsUserInput(true);
    EXPECT_FALSE(nav.IsInputEnabled());
    EXPECT_FALSE(nav.canvasGroup->blocksRaycasts());
    // One frame lets the manager start, and the gate then opens without another toggle call.
    harness.frames(1);
    EXPECT_TRUE(nav.IsInputEnabled());
    EXPECT_TRUE(nav.canvasGroup->blocksRaycasts());
}

TEST_F(PanelSteps, ScreenPostShowWaitsOnlyForAPlayingEnterSequence)
{
    int answers = 0;
    auto answer = [&answers](NavScreen*) { ++answers; };
    ZavSequence* in = screenB->defaultInSequence.get();
    // The sequence is set and started by hand, so the post-show step finds it playing and holds
    // its answer until the completion.
    screenB->SetEnterSequence(in);
    in->PlaySequence();
    screenB->ConfigurePostShow(answer);
    EXPECT_EQ(answers, 0);
    Seconds(0.35);
    EXPECT_EQ(answers, 1);
    Seconds(0.5);
    in->PlaySequence();   // a later completion does not answer again
    Seconds(0.5);
    EXPECT_EQ(answers, 1);

    screenB->SetEnterSequence(in);   // not playing at the post-show step: at once
    screenB->ConfigurePostShow(answer);
    EXPECT_EQ(answers, 2);
    // An immediate answer must leave no handler behind, or the next completion of the sequence
    // would answer again.
    EXPECT_FALSE(in->OnSequenceComplete.Contains(EventKey::Member(static_cast<NavScreen*>(screenB),
                                                                  &NavScreen::FinishEnterSequence)));
}

TEST_F(PanelSteps, PopUpWhoseOutAnimationAlreadyEndedAnswersAtOnceThenCallsItsCloser)
{
    std::vector<std::string> journal;
    popUp->OnCloseCallback = [&journal] { journal.push_back("closer"); };
    // No out animation has been started here, so the answer comes inside the call, ahead of
    // OnCloseCallback.
    popUp->ConfigurePostHide([&journal](NavPopUp*) { journal.push_back("answer"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"answer", "closer"}));

    journal.clear();
    popUp->PlayOutAnimation();
    // With the animation running the order turns round: the closer still runs inside the call,
    // while the answer waits for the animation to end.
    popUp->ConfigurePostHide([&journal](NavPopUp*) { journal.push_back("answer"); });
    EXPECT_EQ(journal, std::vector<std::string>{"closer"});
    Seconds(0.6);
    EXPECT_EQ(journal, (std::vector<std::string>{"closer", "answer"}));
}

TEST_F(PanelSteps, ResetLayoutsRunsTheControllersForTwoFramesThenAnswers)
{
    GameObject& row = engine().CreateGameObject("Row", screenA->transform());
    row.AddComponent<RectTransform>();
    HorizontalLayoutGroup& group = row.AddComponent<HorizontalLayoutGroup>();
    screenA->layouts.emplace_back(&group);
    // Switched off first, so an enabled group later on can only be the work of ResetLayouts.
    screenA->ToggleLayouts(false);
    bool answered = false;
    screenA->ResetLayouts([&answered] { answered = true; });
    EXPECT_FALSE(group.enabled());
    Frames(1);
    EXPECT_TRUE(group.enabled());
    Frames(2);
    EXPECT_FALSE(group.enabled());
    EXPECT_TRUE(answered);
}

TEST_F(PanelSteps, ToastOfAnUnknownScreenTypeNeverShows)
{
    StrangerToast& stranger = MakePanel<StrangerToast>("Stranger");
    stranger.screenType_readOnly = "NoSuchScreen";
    nav->ShowScreen<UiTestScreenA>();
    nav->ShowToast<StrangerToast>();
    EXPECT_TRUE(stranger.IsShowed());
    EXPECT_FALSE(stranger.canvas->enabled());
    nav->ShowScreen<UiTestScreenB>();
    // Back does nothing while the input gate is closed, so the change to B has to finish first.
    Seconds(0.6);
    nav->Back();
    EXPECT_FALSE(stranger.canvas->enabled());
}
