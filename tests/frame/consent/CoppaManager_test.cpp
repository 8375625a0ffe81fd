/*
 * Follows the consent popup from its first showing, through acceptance, to closing once the
 * services are up. Accepting happens in two steps: the tap switches the page to its loading view
 * and locks input, and a frame later the consent is stored and announced. A consent already stored
 * takes the same path without showing the page. Closing waits for the initialization controller
 * and then for a short delay before input returns. RaiseCount objects are created before the
 * action they watch, since they miss earlier raises.
 */
#include "ConsentFixture.h"
#include "frame/InitializationController.h"

TEST_F(ConsentFixture, AFirstStartShowsTheConsentAndAcceptingStoresIt)
{
    RaiseCount shown(CoppaManager::Analytics_CoppaShown);
    RaiseCount enabled(CoppaManager::CoppaLoadingEnabled);
    RaiseCount accepted(CoppaManager::CoppaAccepted);
    EXPECT_FALSE(CoppaManager::CheckCoppaStatus());
    CoppaManager& popup = OpenPopup();
    EXPECT_EQ(navigation->GetCurrentPopUp(), &popup);
    EXPECT_TRUE(popup.CoppaUI->activeSelf());
    EXPECT_FALSE(popup.loadingCoppa->activeSelf());
    EXPECT_FALSE(popup.backButtonAllowed);
    EXPECT_EQ(shown.count, 1);

    ASSERT_TRUE(Tap("CoppaAcceptButton"));
    // These effects belong to the tap itself, so they are checked before any frame runs.
    EXPECT_TRUE(popup.loading);
    EXPECT_EQ(enabled.count, 1);
    EXPECT_FALSE(navigation->userInputEnabled());
    EXPECT_FALSE(popup.CoppaUI->activeSelf());
    EXPECT_TRUE(popup.loadingCoppa->activeSelf());
    EXPECT_EQ(accepted.count, 0) << "the consent is stored one frame later";
    game->frames(1);
    EXPECT_EQ(accepted.count, 1);
    EXPECT_TRUE(CoppaManager::CheckCoppaStatus());
    // Read through a newly opened store, because the running one could answer from memory without
    // having saved.
    EXPECT_TRUE(OpenProtected()->GetBool(CoppaManager::kCoppaKey)) << "the flag is on disk";

    // During acceptance every other control is inert, and a second accept does nothing.
    popup.AcceptCoppa();
    // Close would request a quit and the two links would be recorded, so the checks below show
    // that each call was ignored.
    popup.CloseAppClick();
    popup.PrivacyClick();
    popup.TermsClick();
    // Acceptance takes one frame to store, so two frames are enough for a wrongly started second
    // one to show in the counts.
    game->frames(2);
    EXPECT_EQ(enabled.count, 1);
    EXPECT_EQ(accepted.count, 1);
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_TRUE(links.opened.empty());
}

TEST_F(ConsentFixture, WithTheConsentStoredThePopupAcceptsWithoutShowingAnything)
{
    StoreConsent();
    RaiseCount shown(CoppaManager::Analytics_CoppaShown);
    RaiseCount accepted(CoppaManager::CoppaAccepted);
    // Shown directly and not through OpenPopup, whose one-second wait would run past the frame in
    // which the acceptance is announced.
    CoppaManager* popup = navigation->ShowPopUp<CoppaManager>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->loading);
    EXPECT_FALSE(popup->CoppaUI->activeSelf());
    EXPECT_EQ(accepted.count, 0);
    game->frames(1);
    EXPECT_EQ(accepted.count, 1);
    // Gives the opening animation time to end, in case it would bring the consent page up late.
    game->seconds(1.0);
    EXPECT_FALSE(popup->CoppaUI->activeSelf());
    EXPECT_EQ(shown.count, 0);
    EXPECT_FALSE(Tap("CoppaAcceptButton"));
}

TEST_F(ConsentFixture, AStoredConsentThatCannotBeReadIsLoggedBeforeItIsAskedAgain)
{
    // A string where a bool is expected: the read fails although the key exists. The popup must
    // treat this as no consent and leave a log line, unlike a first start, where the key is
    // absent.
    protectedPrefs->SetString(CoppaManager::kCoppaKey, "1");   // another type under the consent's key
    ASSERT_TRUE(protectedPrefs->Save());
    CoppaManager& popup = OpenPopup();
    EXPECT_TRUE(popup.CoppaUI->activeSelf()) << "asked again";
    EXPECT_TRUE(engine().log().Contains("The stored consent COPPA_KEY belongs to another key or is of another type; the "
                                "consent is asked again"));
}

TEST_F(ConsentFixture, BeforeAcceptingCloseQuitsAndTheLinksOpen)
{
    CoppaManager& popup = OpenPopup();
    ASSERT_TRUE(Tap("CoppaPrivacyButton"));
    ASSERT_TRUE(Tap("CoppaTermsButton"));
    // The order follows the taps, privacy first, and neither link asks the application to quit.
    EXPECT_EQ(links.opened, (std::vector<std::string>{kPrivacyPolicyLink, kTermsOfUseLink}));
    EXPECT_FALSE(engine().quitRequested());
    ASSERT_TRUE(Tap("CoppaCloseButton"));
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(engine().exitCode(), 0);
    EXPECT_FALSE(popup.loading);
    EXPECT_FALSE(CoppaManager::CheckCoppaStatus()) << "declining stores nothing";
}

TEST_F(ConsentFixture, ThePopupClosesOnlyOnceEveryServiceIsUpAndInputReturnsHalfASecondLater)
{
    RaiseCount disabled(CoppaManager::CoppaLoadingDisabled);
    CoppaManager& popup = OpenPopup();
    ASSERT_TRUE(Tap("CoppaAcceptButton"));
    // Lets the acceptance finish storing before the closing is tried.
    game->frames(1);

    // Refused while the services are not up: the popup stays and disablingLoading remains false,
    // so a later call can still succeed.
    popup.DisableCoppa();   // no start-up runner: the services are not up
    game->seconds(1.0);
    EXPECT_EQ(navigation->GetCurrentPopUp(), &popup);
    EXPECT_FALSE(popup.disablingLoading);

    game->Spawn<InitializationController>();   // empty lists: every service is up
    // The controller needs frames to run before it reports itself initialized, even with nothing
    // to start.
    game->frames(2);
    ASSERT_TRUE(InitializationController::Initialized());
    popup.DisableCoppa();
    // The loading view goes at once, while the release of input and the event wait for the delay.
    EXPECT_FALSE(popup.loadingCoppa->activeSelf());
    // 0.45 s is just short of the half second; the 0.1 s below brings it to 0.55 s, just past it.
    game->seconds(0.45);
    EXPECT_FALSE(navigation->userInputEnabled());
    EXPECT_EQ(disabled.count, 0);
    game->seconds(0.1);
    EXPECT_TRUE(navigation->userInputEnabled());
    EXPECT_EQ(disabled.count, 1);
    EXPECT_EQ(navigation->GetCurrentPopUp(), nullptr);

    // A repeated call after closing must not start a second delay, which would raise the event
    // again within the next second.
    popup.DisableCoppa();
    game->seconds(1.0);
    EXPECT_EQ(disabled.count, 1);
}
