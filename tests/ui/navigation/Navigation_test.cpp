// Screen changes, the back stack, the input gate and the navigation trail, on the interface test scene.
#include "UiSceneFixture.h"

// A screen built from its resource on first request.
class ResourceScreen : public NavScreen {
public:
    void ConfigureTopBars() override {}
};

namespace {

using NavigationScreens = UiSceneFixture;
using Step = bool UiTestScreen::*;

// A fresh, built fade of the page's canvas group lasting the given time.
ZavSequence* FreshFade(NavScreen& page, float seconds)
{
    if (seconds < 0.0f) return nullptr;
    GameObject& holder = page.engine().CreateGameObject("Fade", page.transform());
    ZavSequence& sequence = holder.AddComponent<ZavSequence>();
    ZavSequenceStep step;
    step.target = &page.gameObject();
    step.animationType = AnimType::FadeCanvasGroup;
    step.duration = seconds;
    step.targetFloat = 1.0f;
    sequence.sequenceSteps.push_back(step);
    sequence.SetupSequence();
    return &sequence;
}

}  // namespace

TEST_F(NavigationScreens, FirstScreenChangeCompletesInsideShowScreenWithItsTopBar)
{
    EXPECT_EQ(nav->ShowScreen<UiTestScreenA>(), screenA);
    EXPECT_EQ(nav->currentScreen, screenA);
    EXPECT_FALSE(nav->_nextScreenToShow);
    EXPECT_EQ(nav->internal_userInputEnabled, 0);
    EXPECT_TRUE(nav->IsInputEnabled());
    EXPECT_EQ(screenA->screenState, NavScreen::NavScreenlState::Enabled);
    EXPECT_EQ(screenA->navPanelState, NavPanel::NavPanelState::Showed);
    EXPECT_EQ(screenA->topBarConfigurations, 1);
    ASSERT_EQ(nav->activeTopBars.size(), 1u);
    EXPECT_TRUE(topBar->IsShowed());
    EXPECT_TRUE(nav->stackedScreens.empty());
}

TEST_F(NavigationScreens, ForwardChangePushesTheLeavingScreenAndBackReturnsWithoutPushing)
{
    nav->ShowScreen<UiTestScreenA>();
    nav->ShowScreen<UiTestScreenB>();
    EXPECT_EQ(nav->currentScreen, screenB);
    EXPECT_EQ(nav->previousScreen, screenA);
    ASSERT_EQ(nav->stackedScreens.size(), 1u);
    EXPECT_EQ(nav->GetPreviousScreen(), screenA);
    EXPECT_EQ(nav->PreviousScreenType(), TypeName<UiTestScreenA>());
    EXPECT_FALSE(topBar->IsShowed());   // the second screen lists no bar
    EXPECT_EQ(screenA->screenState, NavScreen::NavScreenlState::Disabled);
    Seconds(0.6);

    nav->Back();
    EXPECT_EQ(nav->currentScreen, screenA);
    EXPECT_TRUE(nav->stackedScreens.empty());
    EXPECT_TRUE(topBar->IsShowed());
    Seconds(0.6);

    nav->Back();   // empty back stack: the screen decides (the main menu asks whether to quit)
    EXPECT_EQ(screenA->lastScreenCalls, 1);
    EXPECT_EQ(nav->currentScreen, screenA);
}

TEST_F(NavigationScreens, BackKeyGoingDownCallsBack)
{
    nav->ShowScreen<UiTestScreenA>();
    nav->ShowScreen<UiTestScreenB>();
    Seconds(0.6);
    ui->events().input().Key(UiKey::Back);
    Frames(1);
    EXPECT_EQ(nav->currentScreen, screenA);
}

TEST_F(NavigationScreens, RefusedRequestsStillRecordTheWantedScreen)
{
    nav->ShowScreen<UiTestScreenA>();
    nav->ShowScreen<UiTestScreenA>();
    EXPECT_TRUE(engine().log().Contains("Screen is already showed"));
    EXPECT_EQ(nav->wantedScreenToShow(), screenA);

    nav->ShowScreen<UiTestScreenB>();
    Frames(2);
    // A is still animating out (0.2 s): asking for it again is refused.
    nav->ShowScreen<UiTestScreenA>();
    EXPECT_EQ(nav->wantedScreenToShow(), screenA);
    EXPECT_EQ(nav->currentScreen, screenB);

    screenB->closable = false;
    Seconds(0.6);
    nav->Back();   // the current screen must not be left: nothing happens and the stack keeps A
    EXPECT_EQ(nav->currentScreen, screenB);
    EXPECT_EQ(nav->stackedScreens.size(), 1u);
}

TEST_F(NavigationScreens, InputGateIsClosedWhileAnyStepOfAChangeWaits)
{
    const std::vector<std::pair<const char*, Step>> held{{"leaving pre-hide", &UiTestScreen::holdPreHide},
                                                         {"incoming set-up", &UiTestScreen::holdSetUp},
                                                         {"incoming pre-show", &UiTestScreen::holdPreShow}};
    nav->ShowScreen<UiTestScreenA>();
    const auto clicksA = CountClicks("ButtonA");
    const auto clicksB = CountClicks("ButtonB");
    for (const auto& [what, step] : held) {
        SCOPED_TRACE(what);
        Seconds(0.6);
        Tap(kButtonA);
        ASSERT_EQ(*clicksA, 1) << "taps reach the shown screen while nothing is in flight";
        *clicksA = 0;

        UiTestScreen* waiting = step == &UiTestScreen::holdPreHide ? static_cast<UiTestScreen*>(screenA) : screenB;
        waiting->*step = true;
        nav->ShowScreen<UiTestScreenB>();
        EXPECT_EQ(nav->internal_userInputEnabled, -1);
        EXPECT_FALSE(nav->IsInputEnabled());
        EXPECT_FALSE(GateOpen());
        Tap(kButtonA);
        Tap(kButtonB);
        nav->Back();   // refused while the gate is closed
        EXPECT_EQ(*clicksA + *clicksB, 0);

        waiting->*step = false;
        EXPECT_TRUE(waiting->ReleasePreHide() || waiting->ReleaseSetUp() || waiting->ReleasePreShow());
        EXPECT_EQ(nav->currentScreen, screenB);
        EXPECT_EQ(nav->internal_userInputEnabled, 0);
        EXPECT_TRUE(GateOpen());
        Seconds(0.6);
        Tap(kButtonB);
        EXPECT_EQ(*clicksB, 1);
        *clicksB = 0;
        nav->Back();
    }
}

TEST_F(NavigationScreens, InputReturnsWhenTheScreenIsEnabledAndTheChangeEndsWithItsEnterSequence)
{
    nav->ShowScreen<UiTestScreenA>();
    Seconds(0.6);
    nav->ShowScreen<UiTestScreenB>();
    // B's in (0.3 s) outlasts A's out (0.2 s), so B waits for its own in sequence.
    EXPECT_EQ(screenB->enterSequence, screenB->defaultInSequence);
    EXPECT_TRUE(nav->IsInputEnabled());
    EXPECT_EQ(nav->_nextScreenToShow, screenB);
    EXPECT_TRUE(static_cast<bool>(screenB->postShow_callback));
    Seconds(0.25);
    EXPECT_EQ(nav->_nextScreenToShow, screenB);
    Seconds(0.1);
    EXPECT_FALSE(nav->_nextScreenToShow);
    EXPECT_FALSE(screenB->enterSequence);
    // A finished leaving with its out sequence: canvas off, the sequence rewound.
    EXPECT_FALSE(screenA->canvas->enabled());
}

TEST_F(NavigationScreens, EnterSequenceIsTheLongerOfInAndOutWithTiesToOut)
{
    struct Case { float in; float out; const char* expected; };
    const std::vector<Case> cases{{0.3f, 0.2f, "in"}, {0.2f, 0.2f, "out"}, {0.2f, 0.4f, "out"},
                                  {0.3f, -1.0f, "in"}, {-1.0f, 0.2f, "out"}, {-1.0f, -1.0f, "none"}};
    nav->ShowScreen<UiTestScreenA>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in) + " / " + std::to_string(c.out));
        Seconds(1.0);
        ZavSequence* in = FreshFade(*screenB, c.in);
        ZavSequence* out = FreshFade(*screenA, c.out);
        screenB->defaultInSequence = in;
        screenA->defaultOutSequence = out;
        nav->ShowScreen<UiTestScreenB>();
        if (std::string(c.expected) == "none") {
            EXPECT_FALSE(nav->_nextScreenToShow) << "with neither, the change ends at the post-show answer";
        } else {
            EXPECT_EQ(screenB->enterSequence.get(), std::string(c.expected) == "in" ? in : out);
        }
        Seconds(1.0);
        EXPECT_FALSE(nav->_nextScreenToShow);
        nav->Back();
    }
}

// The mend of the overlapping change: the change that is taken over gives its unit back at once and its late
// answer is ignored, so the counter is 0 once both have settled.
TEST_F(NavigationScreens, OverlappingChangeGivesTheTakenOverUnitBack)
{
    const std::vector<std::pair<const char*, Step>> held{{"set-up", &UiTestScreen::holdSetUp},
                                                         {"pre-show", &UiTestScreen::holdPreShow}};
    UiTestScreenC& screenC = MakePanel<UiTestScreenC>("ScreenC");
    for (const auto& [what, step] : held) {
        SCOPED_TRACE(what);
        nav->ShowScreen<UiTestScreenA>();
        Seconds(0.6);
        screenB->*step = true;
        nav->ShowScreen<UiTestScreenB>();   // A -> B, B does not answer yet
        EXPECT_EQ(nav->internal_userInputEnabled, -1);

        nav->ShowScreen<UiTestScreenC>();   // B -> C before B answers
        EXPECT_EQ(nav->currentScreen, &screenC);
        EXPECT_EQ(nav->internal_userInputEnabled, 0);
        EXPECT_TRUE(nav->IsInputEnabled());

        screenB->*step = false;
        EXPECT_TRUE(screenB->ReleaseSetUp() || screenB->ReleasePreShow());   // B's late answer
        Seconds(1.0);
        EXPECT_EQ(nav->currentScreen, &screenC);
        EXPECT_FALSE(screenB->IsShowed());
        EXPECT_FALSE(nav->_nextScreenToShow);
        EXPECT_EQ(nav->internal_userInputEnabled, 0);
        EXPECT_TRUE(nav->IsInputEnabled());
        EXPECT_TRUE(GateOpen());
        nav->ForceUnstackScreen(&screenC);
        Seconds(1.0);
        nav->stackedScreens.clear();
        nav->ForceUnstackScreen(nav->currentScreen.get());
    }
}

TEST_F(NavigationScreens, ShowScreenWithPreviousPushesTheGivenScreensOverTheOldStack)
{
    UiTestScreenC& screenC = MakePanel<UiTestScreenC>("ScreenC");
    nav->ShowScreen<UiTestScreenA>();
    nav->ShowScreen<UiTestScreenB>();
    Seconds(0.6);
    EXPECT_EQ(nav->ShowScreenWithPrevious<UiTestScreenC>(false, {screenA, screenB}), &screenC);
    ASSERT_EQ(nav->stackedScreens.size(), 3u);   // the old A, then A and B; the leaving B was not pushed
    EXPECT_EQ(nav->stackedScreens[0], screenA);
    EXPECT_EQ(nav->stackedScreens[1], screenA);
    EXPECT_EQ(nav->stackedScreens[2], screenB);
    Seconds(0.6);
    nav->Back();
    EXPECT_EQ(nav->currentScreen, screenB);

    Seconds(0.6);
    nav->ShowScreenWithPrevious<UiTestScreenC>(true, {screenA});
    ASSERT_EQ(nav->stackedScreens.size(), 1u);
    EXPECT_EQ(nav->stackedScreens[0], screenA);
}

TEST_F(NavigationScreens, ForcingOutTheCurrentScreen)
{
    nav->ShowScreen<UiTestScreenA>();
    nav->ShowScreen<UiTestScreenB>();
    Seconds(0.6);
    // On to the screen below, forward: the forced screen is pushed by that change and then taken out again.
    nav->ForceUnstackScreen<UiTestScreenB>();
    EXPECT_EQ(nav->currentScreen, screenA);
    EXPECT_TRUE(nav->stackedScreens.empty());
    EXPECT_EQ(nav->previousScreen, screenB);

    Seconds(0.6);
    nav->ForceUnstackScreen<UiTestScreenB>();   // now the previous screen: it is forgotten
    EXPECT_FALSE(nav->previousScreen);
    EXPECT_EQ(nav->currentScreen, screenA);

    nav->ForceUnstackScreen<UiTestScreenA>();   // empty stack: closed with its canvas, no current screen
    EXPECT_FALSE(nav->currentScreen);
    EXPECT_FALSE(screenA->canvas->enabled());
    EXPECT_FALSE(screenA->IsShowed());
}

TEST_F(NavigationScreens, LookupsMatchTheExactTypeAndCreateFromTheResourceOnce)
{
    engine().RegisterTemplate(std::string("P_UI_") + TypeName<ResourceScreen>(), [](GameObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        root.AddComponent<ResourceScreen>();
    });
    EXPECT_EQ(nav->GetScreen<UiTestScreen>(), nullptr);   // a base type matches no derived screen
    EXPECT_EQ(nav->GetScreen<UiTestScreenA>(), screenA);

    ResourceScreen* created = nav->GetScreen<ResourceScreen>();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->transform().parent(), nav->GetCanvasRoot());
    EXPECT_EQ(nav->GetScreen<ResourceScreen>(), created);

    engine().DestroyImmediate(screenB->gameObject());
    EXPECT_EQ(nav->GetScreen<UiTestScreenB>(), nullptr);   // a destroyed registered panel fails its lookup
    EXPECT_EQ(nav->ShowScreen<UiTestScreenB>(), nullptr);
    EXPECT_FALSE(nav->currentScreen);
}

TEST_F(NavigationScreens, TrailOfAScreenChangeInTheCrashReporter)
{
    engine().RegisterTemplate(std::string("P_UI_") + TypeName<ResourceScreen>(), [](GameObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        root.AddComponent<ResourceScreen>();
    });
    nav->ShowScreen<UiTestScreenA>();
    Seconds(0.6);
    nav->ShowScreen<ResourceScreen>();
    Seconds(0.6);
    nav->ForceUnstackScreen<ResourceScreen>();

    const std::string a = TypeName<UiTestScreenA>();
    const std::string r = TypeName<ResourceScreen>();
    const std::vector<std::string> expected{
        "ShowScreen " + a,
        "Navigation Showing\nscreen\tScreenA",
        "Navigation Instantiating\nscreen\t" + r,
        "ShowScreen " + r,
        "Navigation Closing\nscreen\tScreenA",
        "Navigation Showing\nscreen\tP_UI_" + r + "(Clone)",
        "Navigation Enforcing close\nscreen\tP_UI_" + r + "(Clone)",
        "ShowScreen " + a,
        "Navigation Closing\nscreen\tP_UI_" + r + "(Clone)",
        "Navigation Showing\nscreen\tScreenA",
    };
    EXPECT_EQ(Trail(), expected);
    EXPECT_EQ(LastCustomKey("NavScreen"), a);
}

TEST_F(NavigationScreens, ResetInputDropsTheSelectionByRestartingTheEventSystemAFrameLater)
{
    nav->ResetInput();   // nothing selected: nothing to do
    EXPECT_TRUE(ui->events().enabled());
    nav->ShowScreen<UiTestScreenA>();
    ui->events().SetSelectedGameObject(engine().Find("ButtonA"));
    nav->ResetInput();
    EXPECT_FALSE(ui->events().enabled());
    Frames(1);
    EXPECT_TRUE(ui->events().enabled());

    nav->ToggleCanvas(false);
    EXPECT_FALSE(nav->GetCanvas()->enabled());
    nav->ToggleCanvas(true);
    EXPECT_TRUE(nav->GetCanvas()->enabled());
}
