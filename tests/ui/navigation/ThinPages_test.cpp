// The framework's own pages and the widgets that bind buttons to navigation.
#include "UiSceneFixture.h"
#include "content/garage/GarageTopbar.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/AdsIntroAnimBar_parent.h"
#include "ui/navigation/GoToBackButton.h"
#include "ui/navigation/GoToScreenButton.h"
#include "ui/navigation/TopbarBackSwap.h"
#include "ui/navigation/UIAdsIntro.h"
#include "ui/navigation/UIAdsTapToContinue.h"
#include "ui/navigation/UIGameModesScreen.h"
#include "ui/navigation/UIGenericPopup.h"
#include "ui/navigation/UILoadingProcess.h"
#include "ui/navigation/UINewContentPopUp.h"
#include "ui/navigation/UIToastMessage.h"
#include "platform/input.h"
#include "vehicle/input/InputControllerManager.h"
#include "vehicle/input/MenuPadController.h"

namespace {

// The text source puts angle brackets around each key, so an expected "<key>" proves a lookup and
// bare words prove that none was made. Screen A has settled before each test, which leaves the
// gate open for popups and Back.
struct ThinPages : UiSceneFixture {
    void SetUp() override
    {
        UiSceneFixture::SetUp();
        SetNavTextSource([](const std::string& key) { return "<" + key + ">"; });
        nav->ShowScreen<UiTestScreenA>();
        Seconds(0.6);
    }
    GameObject& Child(Component& parent, const std::string& name)
    {
        GameObject& object = engine().CreateGameObject(name, parent.transform());
        object.AddComponent<RectTransform>();
        return object;
    }
    Text& Label(Component& parent, const std::string& name) { return Child(parent, name).AddComponent<Text>(); }
    // These buttons are created at the root, outside any panel, and pressed through Click.
    Button& ButtonOn(const std::string& name)
    {
        GameObject& object = engine().CreateGameObject(name);
        object.AddComponent<RectTransform>();
        return object.AddComponent<Button>();
    }
    // Calls the button's handler directly, so neither a raycast nor the input gate stands between
    // the test and the widget.
    static void Click(Button& button)
    {
        PointerEventData data;
        button.OnPointerClick(data);
    }
};

}  // namespace

// Kept as specified: the popup object is reused and keeps every field a later caller does not set.
TEST_F(ThinPages, GenericPopupTakesItsTextsFromKeysAndKeepsFieldsBetweenOpenings)
{
    UIGenericPopup& generic = MakePanel<UIGenericPopup>("Generic");
    generic.txtContent = &Label(generic, "Content");
    generic.txtGoodOption = &Label(generic, "Good");
    generic.txtBadOption = &Label(generic, "Bad");
    generic.btnClose = &Child(generic, "Close");
    generic.btnBadOption = &Child(generic, "BadButton");

    // GetPopUp hands out the registered object without opening it, so the caller can fill in the
    // fields before ShowPopUp puts them to use.
    UIGenericPopup* first = nav->GetPopUp<UIGenericPopup>();
    ASSERT_EQ(first, &generic);
    int good = 0;
    first->contentTextKey = "str_question";
    first->goodOption = UIGenericPopup::GenericOptions::YES;
    // YES brings its own key, str_general_yes, so this one is not used; CUSTOM is the option that
    // takes the caller's key.
    first->goodOptionTextKey = "str_ignored";
    first->badOption = UIGenericPopup::GenericOptions::CUSTOM;
    first->badOptionTextKey = "str_custom";
    first->showCloseButton = false;
    first->onClickGoodOption = [&good] { ++good; };
    nav->ShowPopUp<UIGenericPopup>();
    EXPECT_EQ(generic.txtContent->text(), "<str_question>");
    EXPECT_EQ(generic.txtGoodOption->text(), "<str_general_yes>");
    EXPECT_EQ(generic.txtBadOption->text(), "<str_custom>");
    EXPECT_FALSE(generic.btnClose->activeSelf());
    Frames(1);
    // Choosing an option runs the caller's callback and also closes the popup.
    generic.ClickedGoodOption();
    EXPECT_EQ(good, 1);
    EXPECT_FALSE(nav->currentPopUp);

    UIGenericPopup* second = nav->GetPopUp<UIGenericPopup>();
    second->contentTextKey = "Already in words";
    // Makes the content text be used as it stands; a lookup would have put it in brackets.
    second->alreadyTranslated = true;
    // With a single option the button for the bad one is switched off.
    second->uniqueOption = true;
    nav->ShowPopUp<UIGenericPopup>();
    EXPECT_EQ(generic.txtContent->text(), "Already in words");
    EXPECT_FALSE(generic.btnClose->activeSelf());   // the first caller's choice
    EXPECT_FALSE(generic.btnBadOption->activeSelf());
    Frames(1);
    generic.ClickedGoodOption();   // the first caller's callback again
    EXPECT_EQ(good, 2);
}

// Kept as specified: the timed message closes itself through the back action, which does nothing while the input
// gate is closed, so a message whose time runs out then stays open.
TEST_F(ThinPages, TimedMessageClosesThroughBackOnRealTimeUnlessTheGateIsClosed)
{
    UIToastMessage& message = MakePanel<UIToastMessage>("Message");
    message.lbMessage = &Label(message, "Text");
    nav->ShowPopUp<UIToastMessage>();
    EXPECT_FALSE(message.IsShowed()) << "the opening waits at its pre-show step for Setup";
    // Setup supplies the text and the duration and releases the waiting pre-show step, so the
    // message is showed before the call returns.
    message.Setup("str_saved", 3.0f);
    EXPECT_TRUE(message.IsShowed());
    EXPECT_EQ(message.lbMessage->text(), "<str_saved>");
    // Game time stands still from here, yet the message closes between 2.9 and 3.1 s, so its
    // countdown of 3 s runs on real time.
    harness->SetTimeScale(0.0f);
    Seconds(2.9);
    EXPECT_EQ(nav->currentPopUp, &message);
    Seconds(0.2);
    EXPECT_FALSE(nav->currentPopUp);

    harness->SetTimeScale(1.0f);
    nav->ShowPopUp<UIToastMessage>();
    message.Setup("str_saved", 1.0f);
    // The opening has to finish first, so that the toggle below is what keeps the gate closed when
    // the 1 s runs out.
    Frames(1);
    nav->ToggleUserInput(false);
    Seconds(1.2);
    EXPECT_EQ(nav->currentPopUp, &message);
    nav->ToggleUserInput(true);
    // Opening the gate again does not make up for the missed closing: the countdown runs once and
    // is not repeated.
    Seconds(1.2);
    EXPECT_EQ(nav->currentPopUp, &message);
}

TEST_F(ThinPages, TimedMessageSetUpBeforeItsPreShowOpensAtOnce)
{
    UIToastMessage& message = MakePanel<UIToastMessage>("Message");
    // A Setup that comes early is remembered, so the pre-show step finds nothing left to wait for.
    message.Setup("str_early", 5.0f);
    nav->ShowPopUp<UIToastMessage>();
    EXPECT_TRUE(message.IsShowed());
}

TEST_F(ThinPages, AdOverlaysSwitchDirectlyWithoutTouchingTheGate)
{
    UIAdsTapToContinue& tap = MakePanel<UIAdsTapToContinue>("TapToContinue");
    tap.taTapToContinueLabel = &Child(tap, "Label");
    // Ad overlays bypass the popup flow: the overlay's canvas goes on, but it does not become the
    // current popup and takes no gate unit.
    nav->ToggleAdPopUp(true);
    EXPECT_EQ(nav->internal_userInputEnabled, 0);
    EXPECT_FALSE(nav->currentPopUp);
    EXPECT_TRUE(tap.canvas->enabled());
    EXPECT_FALSE(tap.taTapToContinueLabel->activeSelf());
    // At 60 frames a second the label is due after 3 + 15 = 18 frames, so 12 is still too early
    // and 12 + 8 = 20 is enough.
    Frames(12);
    EXPECT_FALSE(tap.taTapToContinueLabel->activeSelf());
    Frames(8);   // three frames, then a quarter second of fading in
    EXPECT_TRUE(tap.taTapToContinueLabel->activeSelf());
    EXPECT_FLOAT_EQ(tap.canvasGroup->alpha(), 1.0f);
    nav->ToggleAdPopUp(false);
    // Switching off does not fade: label, alpha and canvas are all reset within the call.
    EXPECT_FALSE(tap.taTapToContinueLabel->activeSelf());
    EXPECT_FLOAT_EQ(tap.canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(tap.canvas->enabled());

    UIAdsIntro& intro = MakePanel<UIAdsIntro>("Intro");
    int finished = 0;
    UIAdsIntro::AdsIntroFinished.Add(EventKey::Explicit(this), [&finished] { ++finished; });
    nav->ToggleAdIntro(true);
    // These frames add up to 5 * 0.2 = 1.0 s. Had they counted, the intro would have finished
    // during the 1.2 s that follow.
    harness->frames(5, 0.2f);   // frames longer than 0.1 s do not advance it
    EXPECT_FLOAT_EQ(intro._time, 0.0f);
    Seconds(1.2);
    EXPECT_EQ(finished, 0);
    Seconds(0.1);
    EXPECT_EQ(finished, 1);
    // Leaving the intro on does not raise the event again.
    Seconds(2.0);
    EXPECT_EQ(finished, 1);
    UIAdsIntro::AdsIntroFinished.Remove(EventKey::Explicit(this));
}

TEST_F(ThinPages, IntroBarsUnderAParentStartOneAfterTheOther)
{
    GameObject& parent = engine().CreateGameObject("Bars");
    // The group is built while inactive, so the parent component starts its work on activation,
    // with all three bars already beneath it.
    parent.SetActive(false);
    std::vector<AdsIntroAnimBar*> bars;
    for (int i = 0; i < 3; ++i) {
        GameObject& bar = engine().CreateGameObject("Bar", parent.transform());
        bar.AddComponent<RectTransform>();
        bars.push_back(&bar.AddComponent<AdsIntroAnimBar>());
    }
    parent.AddComponent<AdsIntroAnimBar_parent>();
    parent.SetActive(true);
    // Each bar starts 0.01 s after the one before it: 0, 0.01 and 0.02. Each check reads a
    // different one of the delays, so move, width and colour are all covered.
    EXPECT_FLOAT_EQ(bars[0]->timeToStartMove, 0.0f);
    EXPECT_FLOAT_EQ(bars[1]->timeToStartWidth, 0.01f);
    EXPECT_FLOAT_EQ(bars[2]->timeToStartColor, 0.02f);
}

TEST_F(ThinPages, NavigationButtonsGoBackOrToTheirScreenType)
{
    Button& toB = ButtonOn("ToB");
    toB.gameObject().AddComponent<GoToScreenButton>().screenType_readOnly = TypeName<UiTestScreenB>();
    Button& unknown = ButtonOn("ToNowhere");
    unknown.gameObject().AddComponent<GoToScreenButton>().screenType_readOnly = "NoSuchScreen";
    Button& back = ButtonOn("Back");
    back.gameObject().AddComponent<GoToBackButton>();
    // Gives the widgets a frame to start before their buttons are pressed.
    Frames(1);

    // A type name that matches no screen leaves the current one in place.
    Click(unknown);
    EXPECT_EQ(nav->currentScreen, screenA);
    Click(toB);
    EXPECT_EQ(nav->currentScreen, screenB);
    // Back is ignored while the gate is closed, so the change to B has to end before the click.
    Seconds(0.6);
    Click(back);
    EXPECT_EQ(nav->currentScreen, screenA);
}

TEST_F(ThinPages, NewContentPopUpReportsTheAccessAndLeavesForTheGameModes)
{
    UINewContentPopUp& news = MakePanel<UINewContentPopUp>("News");
    nav->ShowPopUp<UINewContentPopUp>();
    Frames(1);
    news.GoMultiAccess();
    EXPECT_FALSE(nav->currentPopUp);
    ASSERT_EQ(ManagerAnalytics::queuedEvents.size(), 1u);
    EXPECT_EQ(ManagerAnalytics::queuedEvents[0].type, ManagerAnalytics::EventType::netplayer_whats_new_access);
    // The number is pinned as well as the name, so a new entry placed before it in the enum makes
    // this fail.
    EXPECT_EQ(static_cast<int>(ManagerAnalytics::queuedEvents[0].type), 67);
    EXPECT_TRUE(ManagerAnalytics::queuedEvents[0].parameters.empty());
}

TEST_F(ThinPages, PurchaseInProgressCannotBeClosedByBackAndHidesTheCursor)
{
    // The scripted backend goes in before the input components are created and reports a gamepad
    // without any hardware. The cast relies on this same line having installed that type of
    // backend.
    static_cast<ScriptedInputBackend&>(Input::Install(engine(), MakeScriptedInputBackend()).backend()).ConnectGamepad(1);
    InputControllerManager& input = engine().CreateGameObject("Input").AddComponent<InputControllerManager>();
    MenuPadController& cursor = engine().CreateGameObject("Cursor").AddComponent<MenuPadController>();
    input.gamepadConnected = true;   // a gamepad in use
    cursor.Init();
    UILoadingProcess& loading = MakePanel<UILoadingProcess>("Loading");
    nav->ShowPopUp<UILoadingProcess>();
    Frames(1);
    // The menu cursor stops while the popup is open.
    EXPECT_FALSE(cursor.isStarted());
    nav->Back();
    EXPECT_EQ(nav->currentPopUp, &loading);
    // Back was refused, so the popup is removed by force, and that path too has to start the
    // cursor again.
    nav->ForceUnstackPopUp<UILoadingProcess>();
    EXPECT_TRUE(cursor.isStarted());
    EXPECT_FALSE(nav->currentPopUp);
}

TEST_F(ThinPages, GameModesScreenWaitsForItsFadeBeforeShowing)
{
    UIGameModesScreen& modes = MakePanel<UIGameModesScreen>("Modes");
    nav->ShowScreen<UIGameModesScreen>();
    // The screen is held at its fade, and the gate stays closed with it; both are released within
    // the 0.25 s below.
    EXPECT_FALSE(modes.IsShowed());
    EXPECT_FALSE(nav->IsInputEnabled());
    Seconds(0.25);
    EXPECT_TRUE(modes.IsShowed());
    EXPECT_TRUE(nav->IsInputEnabled());
}

TEST_F(ThinPages, BackIconOfTheCycleTakesTheSpriteOfTheState)
{
    TopbarBackSwap& swap = engine().CreateGameObject("Swap").AddComponent<TopbarBackSwap>();
    swap.backIconA = &Child(swap, "A").AddComponent<Image>();
    swap.backIconB = &Child(swap, "B").AddComponent<Image>();
    auto texture = std::make_shared<Texture2D>(4, 4);
    swap.backSprite = Sprite::Create(texture, {0.0f, 0.0f, 4.0f, 4.0f});
    swap.homeSprite = Sprite::Create(texture, {0.0f, 0.0f, 2.0f, 2.0f});
    // An odd scale is set beforehand so that the check can see the swap put it back to one.
    swap.backIconB->transform().SetLocalScale({3.0f, 3.0f, 3.0f});

    // The first argument picks the icon: here 1 reaches icon B, while 2 and 4 reach icon A.
    swap.ChangeBackButtonSprite(1, UITopbar::TopLeftButtonState::BACK);
    EXPECT_EQ(swap.backIconB->sprite(), swap.backSprite);
    EXPECT_EQ(swap.backIconB->transform().localScale(), Vector3::one());
    swap.ChangeBackButtonSprite(2, UITopbar::TopLeftButtonState::HOME);
    EXPECT_EQ(swap.backIconA->sprite(), swap.homeSprite);
    swap.ChangeBackButtonSprite(4, UITopbar::TopLeftButtonState::SETTINGS);   // no settings sprite: unchanged
    EXPECT_EQ(swap.backIconA->sprite(), swap.homeSprite);
}

TEST_F(ThinPages, GarageTopBarShowsItsProgressGroupWhenConfigured)
{
    GameObject& safeArea = engine().CreateGameObject("SafeArea");
    safeArea.AddComponent<RectTransform>();
    BuildGarageTopbarAndPages(safeArea);
    // Passing true makes the search include inactive objects, so the bar is found even if it was
    // built switched off.
    UITopbar& bar = *safeArea.GetComponentInChildren<UITopbar>(true);
    ASSERT_TRUE(bar.distancePanel);
    EXPECT_TRUE(bar.distancePanel->transform().IsChildOf(bar.transform()));
    // Switched off by hand, so that finding it active below can only be the result of
    // ConfigureTopBar.
    bar.distancePanel->SetActive(false);
    bar.ConfigureTopBar(UIStore::Placement::undefined, UITopbar::TopLeftButtonState::BACK, false, true, false, true,
                        false, "str_store", TopbarSequenceType::None);
    EXPECT_TRUE(bar.distancePanel->activeSelf());
}
