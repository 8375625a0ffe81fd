// Popups (stacked, queued, closed by Back and by their buttons), top bars and screen-bound toasts.
#include "UiSceneFixture.h"

class ExtraBarOne : public NavTopBar {};
class ExtraBarTwo : public NavTopBar {};

namespace {

// Each test starts with screen A shown and its change completed. The wait matters, because a popup
// requested while a screen change is pending is queued instead of opened.
struct NavigationPopUps : UiSceneFixture {
    PlainPopUp* plain = nullptr;
    OtherPlainPopUp* other = nullptr;
    ThirdPlainPopUp* third = nullptr;

    void SetUp() override
    {
        UiSceneFixture::SetUp();
        plain = &MakePanel<PlainPopUp>("Plain");
        other = &MakePanel<OtherPlainPopUp>("Other");
        third = &MakePanel<ThirdPlainPopUp>("Third");
        nav->ShowScreen<UiTestScreenA>();
        Seconds(0.6);
    }
};

using NavigationToasts = UiSceneFixture;
using NavigationTopBars = UiSceneFixture;

}  // namespace

TEST_F(NavigationPopUps, OpeningHoldsTheGateUntilItsInAnimationEnds)
{
    std::vector<NavPopUp*> showed;
    // The event is static and the handler holds a reference to a local, so it must be removed
    // under the same key before the test ends.
    UINavigationManager::PopUpShowed.Add(EventKey::Explicit(this), [&showed](NavPopUp* p) { showed.push_back(p); });
    EXPECT_EQ(nav->ShowPopUp<UiTestPopUp>(), popUp);
    // The gate is a count: 0 is open, and each running opening or screen change takes one unit off
    // until it is done.
    EXPECT_EQ(nav->internal_userInputEnabled, -1);
    EXPECT_EQ(nav->currentPopUp, popUp);
    EXPECT_EQ(screenA->navPanelState, NavPanel::NavPanelState::HasPopUpOnTop);
    EXPECT_TRUE(showed.empty());
    Frames(1);
    EXPECT_EQ(showed, std::vector<NavPopUp*>{popUp});   // one frame after it was enabled

    // The default animations: from alpha 0 and scale 0.5 to 1 over 0.5 s, easing out.
    Frames(14);
    // One frame plus fourteen is 15 frames, or 0.25 s at 60 frames a second, half of the 0.5 s.
    // OutQuad gives 1 - 0.5 * 0.5 = 0.75 there, so alpha is 0.75 and scale 0.5 + 0.5 * 0.75 =
    // 0.875.
    const float eased = EaseValue(Ease::OutQuad, 0.5f);
    const CanvasGroup& group = *popUp->GetComponent<CanvasGroup>();
    const Transform& panel = *popUp->transform().Find("Panel");
    EXPECT_NEAR(group.alpha(), eased, 0.01f);
    EXPECT_NEAR(panel.localScale().x, 0.5f + 0.5f * eased, 0.01f);
    EXPECT_FALSE(nav->IsInputEnabled());
    Seconds(0.3);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
    EXPECT_TRUE(nav->IsInputEnabled());

    nav->ShowPopUp<UiTestPopUp>();   // already shown: ignored
    // Had the repeated request taken a unit, the count would read -1 here.
    EXPECT_EQ(nav->internal_userInputEnabled, 0);
    UINavigationManager::PopUpShowed.Remove(EventKey::Explicit(this));
}

TEST_F(NavigationPopUps, CloseButtonFadesThePopUpOutAndLeavesItVisibleForTheNextOpening)
{
    int closings = 0;
    popUp->OnCloseCallback = [&closings] { ++closings; };
    nav->ShowPopUp<UiTestPopUp>();
    Tap(kButtonClose);   // still opening: the gate is closed
    EXPECT_EQ(nav->currentPopUp, popUp);
    Seconds(0.6);
    Tap(kButtonClose);
    // The popup stops being current at the tap itself, while its canvas stays on until the fade
    // has ended.
    EXPECT_FALSE(nav->currentPopUp);
    EXPECT_TRUE(nav->IsInputEnabled());   // closing does not take the gate
    const CanvasGroup& group = *popUp->GetComponent<CanvasGroup>();
    Frames(14);
    // Halfway through the fade, alpha is 1 - 0.75 = 0.25.
    EXPECT_NEAR(group.alpha(), 1.0f - EaseValue(Ease::OutQuad, 0.5f), 0.01f);
    EXPECT_TRUE(popUp->canvas->enabled());
    Seconds(0.3);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);   // the out animation ends by putting the alpha back
    EXPECT_FALSE(popUp->canvas->enabled());
    EXPECT_FALSE(popUp->IsShowed());

    // The opener's close callback is kept for later closings until it is replaced.
    nav->ShowPopUp<UiTestPopUp>();
    Seconds(0.6);
    nav->CloseLastPopUp();
    Seconds(0.6);
    // One closing by the button and one by CloseLastPopUp. The tap made during the opening closed
    // nothing and so is not counted.
    EXPECT_EQ(closings, 2);
}

TEST_F(NavigationPopUps, NewerPopUpCoversTheOlderOneWhichComesBackWithoutReplaying)
{
    nav->ShowPopUp<UiTestPopUp>();
    Seconds(0.6);
    nav->ShowPopUp<PlainPopUp>();
    // PlainPopUp hands its gate unit back within this one frame, unlike UiTestPopUp, which keeps
    // it for its half-second animation.
    Frames(1);
    EXPECT_EQ(nav->currentPopUp, plain);
    EXPECT_EQ(nav->previousPopUp, popUp);
    ASSERT_EQ(nav->stackedPopUps.size(), 1u);
    EXPECT_EQ(popUp->navPanelState, NavPanel::NavPanelState::HasPopUpOnTop);
    EXPECT_EQ(nav->internal_userInputEnabled, 0);

    nav->CloseLastPopUp();
    EXPECT_EQ(nav->currentPopUp, popUp);
    EXPECT_TRUE(nav->stackedPopUps.empty());
    // The uncovered popup becomes current again in the same call and does not play its in
    // animation a second time.
    EXPECT_FALSE(popUp->IsInAnimationPlaying());
    EXPECT_EQ(screenA->navPanelState, NavPanel::NavPanelState::Showed);
    EXPECT_FALSE(plain->IsShowed());
}

TEST_F(NavigationPopUps, BackClosesTheCurrentPopUpOnlyWhenItAllowsItAndNeverChangesTheScreen)
{
    // Showing B over A gives Back a screen to return to, so a Back that got past the popup would
    // show up as a change to A.
    nav->ShowScreen<UiTestScreenB>();
    Seconds(0.6);
    nav->ShowPopUp<PlainPopUp>();
    Frames(1);
    plain->SetbackButtonAllowed(false);
    nav->Back();
    // A popup that refuses Back still absorbs it: the popup stays, and the screen below does not
    // change either.
    EXPECT_EQ(nav->currentPopUp, plain);
    plain->SetbackButtonAllowed(true);
    nav->Back();
    EXPECT_FALSE(nav->currentPopUp);
    EXPECT_EQ(nav->currentScreen, screenB);
    EXPECT_EQ(nav->stackedScreens.size(), 1u);
}

TEST_F(NavigationPopUps, RequestsDuringAScreenChangeQueueOnceAndTheLastComesOutFirst)
{
    // Holding B at its pre-show step keeps the screen change pending, so the requests below go to
    // the waiting list.
    screenB->holdPreShow = true;
    nav->ShowScreen<UiTestScreenB>();
    nav->ShowPopUp<PlainPopUp>();
    nav->ShowPopUp<OtherPlainPopUp>();
    nav->ShowPopUp<ThirdPlainPopUp>();
    nav->ShowPopUp<PlainPopUp>();
    // Four requests leave three entries, because PlainPopUp was already waiting.
    EXPECT_EQ(nav->waitingPopUps.size(), 3u);
    EXPECT_FALSE(nav->currentPopUp);

    screenB->holdPreShow = false;
    screenB->ReleasePreShow();
    EXPECT_FALSE(nav->currentPopUp) << "the change is pending until B's in sequence completes";
    Seconds(0.35);
    // Only one popup leaves the list for each completed change, newest request first. The repeated
    // request did not move PlainPopUp to the end, or it would have come out here.
    EXPECT_EQ(nav->currentPopUp, third);
    EXPECT_EQ(nav->waitingPopUps.size(), 2u);

    nav->ShowScreen<UiTestScreenA>();   // the next completed change lets one more out
    Seconds(0.6);
    EXPECT_EQ(nav->currentPopUp, other);
    ASSERT_EQ(nav->waitingPopUps.size(), 1u);
    EXPECT_EQ(nav->waitingPopUps.front(), plain);
}

TEST_F(NavigationPopUps, ScreenChangeDuringAPopUpOpeningWaitsForBothUnits)
{
    nav->ShowPopUp<UiTestPopUp>();
    screenB->holdPreShow = true;
    nav->ShowScreen<UiTestScreenB>();
    // One unit is held by the popup's opening and one by the screen change.
    EXPECT_EQ(nav->internal_userInputEnabled, -2);
    screenB->holdPreShow = false;
    screenB->ReleasePreShow();
    // The screen gives its unit back as soon as its pre-show step is released; the popup is still
    // opening, and its own unit alone keeps the gate closed.
    EXPECT_EQ(nav->internal_userInputEnabled, -1);
    EXPECT_FALSE(nav->IsInputEnabled());
    Seconds(0.6);
    EXPECT_EQ(nav->internal_userInputEnabled, 0);
    EXPECT_TRUE(nav->IsInputEnabled());
}

TEST_F(NavigationPopUps, ForcingPopUpsOutOfTheQueueTheStackAndTheScreen)
{
    nav->ShowPopUp<PlainPopUp>();
    Frames(1);
    nav->ShowPopUp<OtherPlainPopUp>();
    Frames(1);
    nav->ShowPopUp<ThirdPlainPopUp>();
    Frames(1);
    // At this point the stack holds plain and other, with third current. Taking plain out from
    // under them must leave the other two as they are.
    nav->ForceUnstackPopUp<PlainPopUp>();   // inside the covered stack
    ASSERT_EQ(nav->stackedPopUps.size(), 1u);
    EXPECT_EQ(nav->stackedPopUps.front(), other);
    EXPECT_FALSE(plain->IsShowed());

    // This clears the current popup as well as the covered ones.
    nav->ForceUnstackAllPopups();
    EXPECT_FALSE(nav->currentPopUp);
    EXPECT_TRUE(nav->stackedPopUps.empty());
    EXPECT_FALSE(other->IsShowed());
    EXPECT_FALSE(third->IsShowed());
}

TEST_F(NavigationTopBars, BarsFollowTheScreensThatListThem)
{
    ExtraBarOne& one = MakePanel<ExtraBarOne>("BarOne");
    ExtraBarTwo& two = MakePanel<ExtraBarTwo>("BarTwo");
    screenA->topBars = {topBar, &one, &two};
    int hidden = 0;
    // The event is static and the handler refers to a local counter, so the key has to be removed
    // at the end of the test.
    UINavigationManager::TobBarHidden.Add(EventKey::Explicit(this), [&hidden](NavTopBar*) { ++hidden; });

    nav->ShowScreen<UiTestScreenA>();
    EXPECT_EQ(nav->activeTopBars.size(), 3u);
    // Bars draw just over the screen, which moved to the bottom.
    EXPECT_EQ(screenA->transform().GetSiblingIndex(), 0);
    // The last bar in the list sits directly above the screen, which is at index 0.
    EXPECT_EQ(two.transform().GetSiblingIndex(), 1);

    nav->ShowScreen<UiTestScreenB>();   // lists none: all three close, each once
    EXPECT_TRUE(nav->activeTopBars.empty());
    EXPECT_EQ(hidden, 3);
    EXPECT_FALSE(one.canvas->enabled());

    Seconds(0.6);
    // Going back to A reads its list again, so the bars that B closed are opened anew.
    nav->Back();
    EXPECT_EQ(nav->activeTopBars.size(), 3u);
    nav->CloseAllTopBars();
    EXPECT_TRUE(nav->activeTopBars.empty());
    // The closed bars are remembered: restoring brings back all three without a screen change.
    nav->RestoreTopBars();
    EXPECT_EQ(nav->activeTopBars.size(), 3u);
    EXPECT_TRUE(topBar->IsShowed());
    UINavigationManager::TobBarHidden.Remove(EventKey::Explicit(this));
}

TEST_F(NavigationTopBars, BarsListedByBothScreensStayUntouched)
{
    screenB->topBars = {topBar};
    int shown = 0;
    UINavigationManager::TobBarShowed.Add(EventKey::Explicit(this), [&shown](NavTopBar*) { ++shown; });
    nav->ShowScreen<UiTestScreenA>();
    nav->ShowScreen<UiTestScreenB>();
    // A count of 2 would mean that the bar was closed and opened again during the change to B.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(topBar->IsShowed());
    UINavigationManager::TobBarShowed.Remove(EventKey::Explicit(this));
}

TEST_F(NavigationToasts, ToastClosesAfterItsGameTimeAndFollowsItsScreen)
{
    std::vector<std::string> journal;
    UINavigationManager::ToastShowed.Add(EventKey::Explicit(this), [&journal](NavToast*) { journal.push_back("showed"); });
    UINavigationManager::ToastHidden.Add(EventKey::Explicit(this), [&journal](NavToast*) { journal.push_back("hidden"); });
    nav->ShowScreen<UiTestScreenA>();
    EXPECT_EQ(nav->ShowToast<UiTestToast>(), toast);
    EXPECT_TRUE(toast->canvas->enabled());
    EXPECT_TRUE(journal.empty());
    // The showed event comes a frame after the call, although the canvas is already on when the
    // call returns.
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"showed"});

    const int showedBefore = toast->screenShowedCalls;   // it listens while enabled, shown or not
    nav->ShowScreen<UiTestScreenB>();   // its screen goes away: so does the toast
    EXPECT_FALSE(toast->canvas->enabled());
    EXPECT_EQ(toast->screenHiddenCalls, 1);
    Seconds(0.6);
    nav->Back();
    EXPECT_TRUE(toast->canvas->enabled());
    EXPECT_EQ(toast->screenShowedCalls, showedBefore + 1);

    harness->SetTimeScale(0.5f);   // four seconds of game time take eight of real time
    // Six seconds at half speed add 3 s of game time, so with the 0.6 s above at most about 3.6 of
    // the 4 s have gone. The next 2.5 s add 1.25 and pass the limit.
    Seconds(6.0);
    EXPECT_EQ(nav->activeToasts.size(), 1u);
    Seconds(2.5);
    EXPECT_TRUE(nav->activeToasts.empty());
    // Disappearing and returning with its screen left no entries: the two events mark only the
    // toast's real showing and closing.
    EXPECT_EQ(journal, (std::vector<std::string>{"showed", "hidden"}));
    EXPECT_FALSE(toast->canvas->enabled());
    UINavigationManager::ToastShowed.Remove(EventKey::Explicit(this));
    UINavigationManager::ToastHidden.Remove(EventKey::Explicit(this));
}

TEST_F(NavigationToasts, ToastShownOverAnotherScreenWaitsInvisibleForItsOwn)
{
    nav->ShowScreen<UiTestScreenB>();
    nav->ShowToast<UiTestToast>();
    // IsShowed records that the toast was asked for, and the canvas whether it can be seen.
    // restore_canvasState carries the pending switch-on until the toast's own screen arrives, and
    // is cleared then.
    EXPECT_TRUE(toast->IsShowed());
    EXPECT_FALSE(toast->canvas->enabled());
    EXPECT_TRUE(toast->restore_canvasState);
    nav->ShowScreen<UiTestScreenA>();
    EXPECT_TRUE(toast->canvas->enabled());
    EXPECT_FALSE(toast->restore_canvasState);
}

TEST_F(NavigationToasts, TimerRestartsOnAnotherShowAndItsLengthIsFixedAtCreation)
{
    nav->ShowScreen<UiTestScreenA>();
    nav->ShowToast<UiTestToast>();
    Seconds(3.0);
    nav->ShowToast<UiTestToast>();   // already shown: only the timer restarts
    // 3 + 3 = 6 s have passed since the first show, more than the 4 s allowed, so a toast that is
    // still active proves the restart.
    Seconds(3.0);
    EXPECT_EQ(nav->activeToasts.size(), 1u);
    // 3 + 1.2 = 4.2 s after the second show, just past the limit.
    Seconds(1.2);
    EXPECT_TRUE(nav->activeToasts.empty());

    toast->timeToClose = 1.0f;   // still decides whether it closes, not how long it waits
    nav->ShowToast<UiTestToast>();
    // Past the new value of 1 s and still open; it closes only after 2 + 2.2 = 4.2 s, by the
    // length it was created with.
    Seconds(2.0);
    EXPECT_EQ(nav->activeToasts.size(), 1u);
    Seconds(2.2);
    EXPECT_TRUE(nav->activeToasts.empty());

    toast->timeToClose = 0.0f;   // 0 or below: stays until closed
    nav->ShowToast<UiTestToast>();
    // Longer than the original 4 s, so neither the old length nor the new value closes it.
    Seconds(5.0);
    EXPECT_EQ(nav->activeToasts.size(), 1u);
    nav->CloseAllToasts();
    EXPECT_TRUE(nav->activeToasts.empty());
}
