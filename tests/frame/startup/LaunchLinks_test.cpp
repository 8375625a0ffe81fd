// The link the game was opened with, and the push messages it hears: what each opens or keeps, and when.
#include "StartupFixture.h"
#include "frame/FirebaseCloudMessaging.h"
#include "frame/InitializationController.h"
#include "frame/ManagerDeepLinkIOS.h"
#include "monetization/store/ManagerPopups.h"
#include "platform/deep_links.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "platform/canvas.h"
#include "platform/push.h"
#include "platform/rect_transform.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/navigation/UINewContentPopUp.h"

namespace {
// Both members are handed over by static pointer, so the order matters: `platform` has to point at
// `links` before the manager is spawned, because the manager takes its launch link from there. The
// popups are spawned first so that they exist when the link is handled.
struct LinkRun {
    LinkRun(StartupFixture& fixture, std::string launch) : links(std::move(launch))
    {
        ManagerDeepLinkIOS::platform = &links;
        popups = &fixture.game->Spawn<ManagerPopups>();
        manager = &fixture.game->Spawn<ManagerDeepLinkIOS>();
    }
    // `links` dies with the run, so the static pointer is cleared here; otherwise the next test's
    // manager would start on a destroyed object.
    ~LinkRun() { ManagerDeepLinkIOS::platform = nullptr; }

    DeepLinks links;
    ManagerPopups* popups = nullptr;
    ManagerDeepLinkIOS* manager = nullptr;
};
}  // namespace

TEST(ManagerDeepLinkIOS, TheScreenIsThePartAfterTheSlashesUpToTheQuery)
{
    // Only the double slash and the question mark cut the text. In the third case the single slash
    // after the host stays, giving "example.org/a". The last case has no double slash, so the
    // result is false and the output string stays empty.
    const struct { const char* link; bool named; const char* screen; } cases[] = {
        {"torvane://tle-traffic?from=mail", true, "tle-traffic"},
        {"torvane://tle-traffic", true, "tle-traffic"},
        {"https://example.org/a?b", true, "example.org/a"},
        {"torvane:tle-traffic", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        std::string screen;
        EXPECT_EQ(ManagerDeepLinkIOS::ScreenOf(c.link, screen), c.named);
        EXPECT_EQ(screen, c.screen);
    }
}

TEST_F(StartupFixture, WithoutALaunchLinkNothingOpensAndThePopupsAreStillHeldBack)
{
    // An empty launch string means that the game was opened without a link, which the manager
    // shows as "[none]".
    LinkRun run(*this, "");
    EXPECT_EQ(run.manager->deeplinkURL, "[none]");
    InitializationController::PostCoppaServicesInitialized.Raise();
    game->frames(2);
    EXPECT_TRUE(run.popups->dontShowNow);
    EXPECT_TRUE(run.manager->screen.empty());
}

TEST_F(StartupFixture, ALinkHandedOverBeforeTheManagerStartsIsHeardWhenItDoes)
{
    DeepLinks links("");
    // The launch link is empty and no manager exists yet, so the address found below can only come
    // from what DeepLinks kept until somebody listened.
    links.Activate("torvane://tle-traffic?from=mail");
    ManagerDeepLinkIOS::platform = &links;
    ManagerDeepLinkIOS& manager = game->Spawn<ManagerDeepLinkIOS>();
    EXPECT_EQ(manager.deeplinkURL, "torvane://tle-traffic?from=mail");
    EXPECT_TRUE(engine().log().Contains("Deep link: torvane://tle-traffic?from=mail"));
    // This test uses no LinkRun, so it must clear the pointer itself before its local `links` goes
    // out of scope.
    ManagerDeepLinkIOS::platform = nullptr;
}

TEST_F(StartupFixture, ALinkAfterStartUpIsOnlyRememberedAndASecondManagerGoes)
{
    LinkRun run(*this, "torvane://garage");
    // Raising the event first puts the second link after the start-up moment. The run began with
    // the garage link, so the checks below show both fields replaced without the event being
    // raised again.
    InitializationController::PostCoppaServicesInitialized.Raise();
    run.links.Activate("torvane://tle-traffic?x=1");
    EXPECT_EQ(run.manager->deeplinkURL, "torvane://tle-traffic?x=1");
    EXPECT_EQ(run.manager->screen, "tle-traffic");
    ManagerDeepLinkIOS& second = game->Spawn<ManagerDeepLinkIOS>();
    // The Ref is taken while the second manager still exists. It turns false once its object is
    // destroyed, whereas the plain reference would dangle after the frame.
    const Ref<ManagerDeepLinkIOS> secondRef(second);
    game->frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(ManagerDeepLinkIOS::instance(), run.manager);
}

namespace {
// Like LinkRun, this sets the static platform before the spawn and clears it at the end. It leaves
// Initialize to the tests, because some of them need messages to arrive before it.
struct PushRun {
    explicit PushRun(StartupFixture& fixture)
    {
        FirebaseCloudMessaging::platform = &push;
        messaging = &fixture.game->Spawn<FirebaseCloudMessaging>();
    }
    ~PushRun() { FirebaseCloudMessaging::platform = nullptr; }

    PushMessaging push;
    FirebaseCloudMessaging* messaging = nullptr;
};
}  // namespace

TEST_F(StartupFixture, PushPairsSentBeforeStartUpArriveAndAMessageWithoutDataKeepsThem)
{
    PushRun run(*this);
    run.push.DeliverMessage({kDefaultPushSenderId, PushNotification{"Gift", "A car"}, {{"free_car", "car_005"}}});
    run.push.DeliverToken("secret-token");
    // The token was delivered as well, but only messages are counted here, hence 1 and not 2.
    EXPECT_EQ(run.push.WaitingMessages(), 1u);   // nobody listens before the service starts
    run.messaging->Initialize(nullptr);
    // No frame has passed since Initialize, so the waiting message is handed over during that call
    // and not on a later update.
    ASSERT_TRUE(run.messaging->metadata);
    EXPECT_TRUE(run.messaging->metadataFromGame);
    // This message has another sender but no pairs. If it touched the stored state,
    // `metadataFromGame` would turn false and the free car would be lost.
    run.push.DeliverMessage({"someone-else", std::nullopt, {}});
    game->frames(1);
    EXPECT_TRUE(engine().log().Contains("#Notifications# No attached dictionary data"));
    EXPECT_EQ(run.messaging->metadata->at("free_car"), "car_005");
    EXPECT_TRUE(run.messaging->metadataFromGame);
    // Outside a developer build with the Notifications feature, the token never reaches the log.
    EXPECT_FALSE(engine().log().Contains("Received Registration Token"));
}

TEST_F(StartupFixture, AFreeCarFromAnotherSenderGrantsNothing)
{
    PushRun run(*this);
    run.messaging->Initialize(nullptr);
    // The pair is the same one that earns a car when the default sender sends it; only the sender
    // differs.
    run.push.DeliverMessage({"someone-else", std::nullopt, {{"free_car", "car_005"}}});
    EXPECT_FALSE(run.messaging->metadataFromGame);
    InitializationController::PostCoppaServicesInitialized.Raise();
    // Two seconds are well past the one-second wait before a grant, so the refusal has really been
    // decided and is not merely pending.
    game->seconds(2.0);
    EXPECT_TRUE(engine().log().Contains("A free car from another sender is not granted"));
}

namespace {
// A push run with the garage's catalogue holding car_005, a navigation manager and a what's-new popup to show.
struct FreeCarRun : PushRun {
    explicit FreeCarRun(StartupFixture& fixture) : PushRun(fixture)
    {
        Engine& engine = fixture.engine();
        GameObject& managers = engine.CreateGameObject("Managers");
        ManagerCarInfo& catalogue = managers.AddComponent<ManagerCarInfo>();
        popups = &managers.AddComponent<ManagerPopups>();
        catalogue.carInfoList.push_back(std::make_unique<CarInfo>(CarID::car_005));
        // The catalogue entry keeps a bare pointer to the run's own `record`. That lets the tests
        // read the grant directly, and it means the run must outlive any use of the garage.
        catalogue.carInfoList.back()->carPersistentData = &record;
        GameObject& canvas = engine.CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        navigation = &engine.CreateGameObject("UINavigationManager", canvas.transform()).AddComponent<UINavigationManager>();
        GameObject& whatsNewObject = engine.CreateGameObject("UINewContentPopUp", canvas.transform());
        whatsNewObject.AddComponent<RectTransform>();
        whatsNew = &whatsNewObject.AddComponent<UINewContentPopUp>();
        fixture.game->frames(1);
    }
    void Send(const std::string& car)
    {
        // The order is the one a grant needs: the service listens, the message arrives with its
        // pair, and only then does the event start the one-second wait.
        messaging->Initialize(nullptr);
        push.DeliverMessage({kDefaultPushSenderId, std::nullopt, {{"free_car", car}}});
        InitializationController::PostCoppaServicesInitialized.Raise();
    }

    CarInfo_DAO record{CarID::car_005};
    ManagerPopups* popups = nullptr;
    UINavigationManager* navigation = nullptr;
    UINewContentPopUp* whatsNew = nullptr;
};
}  // namespace

// The game's own free car comes 1 s of game time after the post-consent services, not while the what's-new popup
// is on top, with the promotional popup held back, as ready to claim for the push gift.
TEST_F(StartupFixture, TheGamesFreeCarIsGrantedASecondAfterTheServicesOnceTheWhatsNewPopupIsGone)
{
    FreeCarRun run(*this);
    run.Send("car_005");
    game->seconds(0.9);
    EXPECT_FALSE(run.record.readyToClaim()) << "before its second";
    run.navigation->ShowPopUp(run.whatsNew);
    // 0.9 s and 0.5 s make 1.4 s, so the delay is over by now. What still holds the car back is
    // the popup alone.
    game->seconds(0.5);
    ASSERT_EQ(run.navigation->GetCurrentPopUp(), run.whatsNew);
    EXPECT_FALSE(run.record.readyToClaim()) << "the what's-new popup is on top";
    run.navigation->CloseLastPopUp();
    game->seconds(1.0);
    EXPECT_TRUE(run.record.readyToClaim());
    EXPECT_EQ(run.record.unlockReason, CarInfo_DAO::UnlockReason::notification_reward);
    EXPECT_TRUE(run.popups->dontShowNow) << "no promotional popup over the garage";
}

TEST_F(StartupFixture, AFreeCarNamingNoCarOfTheGarageChangesNothing)
{
    FreeCarRun run(*this);
    // The queue is static and may hold events from the set-up, so it is emptied before the step
    // under test.
    ManagerAnalytics::queuedEvents.clear();
    run.Send("car_009");   // a car of the game, not of this garage
    game->seconds(2.0);
    EXPECT_FALSE(run.record.readyToClaim());
    // In the granted case this flag is true. An unknown car has to be turned down before the
    // popups are held back, a screen is opened or an event is queued.
    EXPECT_FALSE(run.popups->dontShowNow);
    EXPECT_EQ(run.navigation->GetCurrentScreen(), nullptr);
    EXPECT_TRUE(ManagerAnalytics::queuedEvents.empty());
}
