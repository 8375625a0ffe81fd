/*
 * Plays the tracking-consent flow from spawning the loader to its end: LoadIDFA brings up a popup,
 * and a tap on its button leads to OnLoaded, a stored answer and the removal of loader and popup.
 * Frames are run between the steps, and the results are checked after them. A duplicate loader and
 * an answer already stored are the two other ways into the flow.
 */
#include "ConsentFixture.h"

using ZUNO::Idfa::AppTrackingTransparency;
using ZUNO::Idfa::IDFALoader;

namespace {
IDFALoader& NewLoader(Engine& engine)
{
    GameObject* object = engine.Instantiate("IDFALoader");
    return *object->GetComponent<IDFALoader>();
}
}  // namespace

// Without the platform's tracking service the request is answered NOT_DETERMINED, so the flow ends, stores 0 and
// never counts as consent.
TEST_F(ConsentFixture, WithoutATrackingServiceTheFlowEndsOnceAndAssumesNoConsent)
{
    IDFALoader& loader = NewLoader(engine());
    // The loader is destroyed at the end of the flow, so the plain reference dangles after the tap
    // and only this Ref may still be asked.
    const Ref<IDFALoader> alive(loader);
    int loaded = 0;
    bool acceptedTracking = true;
    loader.OnLoaded = [&] {
        ++loaded;
        // Copied inside the callback because the loader no longer exists when the result is
        // checked.
        acceptedTracking = loader._idfaTracking->_isUserAcceptedIDFA;
    };
    game->frames(1);
    EXPECT_TRUE(loader.IsActive());
    loader.LoadIDFA();
    game->frames(1);
    GameObject* popup = engine().Find("IOS_IDFA_Popup(Clone)");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->transform().parent()->gameObject().GetComponent<IphoneSafeArea>(), nullptr);
    EXPECT_EQ(popup->GetComponent<ZUNO::Idfa::UIGdprPopup>()->_bodyCustomPopupTMP->text(),
              ZUNO::Idfa::UIGdprPopup::kBodyKey);   // no localisation service in this scene

    ASSERT_TRUE(Tap("IdfaContinueButton"));
    game->frames(3);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(acceptedTracking);
    EXPECT_FALSE(alive) << "the loader is gone";
    EXPECT_EQ(IDFALoader::instance(), nullptr);
    EXPECT_EQ(engine().FindObjectOfType<IDFALoader>(true), nullptr);
    EXPECT_EQ(engine().Find("IOS_IDFA_Popup(Clone)"), nullptr);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs->GetInt(IDFALoader::IOS_IDFA_KEY, -1), 0);
    EXPECT_EQ(AppTrackingTransparency::IdentifierForAdvertising(), std::nullopt);
    EXPECT_EQ(AppTrackingTransparency::TrackingAuthorizationStatus(),
              AppTrackingTransparency::AuthorizationStatus::NOT_DETERMINED);
}

TEST_F(ConsentFixture, ASecondLoaderLeavesTheFirstInChargeAndTheFlowRunsOnce)
{
    IDFALoader& first = NewLoader(engine());
    IDFALoader& second = NewLoader(engine());
    const Ref<IDFALoader> firstAlive(first);
    const Ref<IDFALoader> secondAlive(second);
    int loaded = 0;
    first.OnLoaded = [&loaded] { ++loaded; };
    // A step of 100 shows which callback ran: 1 is the first loader alone, 101 would be both.
    second.OnLoaded = [&loaded] { loaded += 100; };
    game->frames(1);
    ASSERT_EQ(IDFALoader::instance(), &first);
    EXPECT_TRUE(firstAlive);
    EXPECT_FALSE(secondAlive);

    IDFALoader::instance()->LoadIDFA();
    game->frames(1);
    ASSERT_TRUE(Tap("IdfaContinueButton"));
    game->frames(3);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(Tap("IdfaContinueButton"));
}

TEST_F(ConsentFixture, AnAnswerStoredBeforeMakesTheLoaderInactive)
{
    prefs->SetInt(IDFALoader::IOS_IDFA_KEY, 2);
    IDFALoader& loader = NewLoader(engine());
    // The stored answer has no effect until a frame has run.
    EXPECT_TRUE(loader.IsActive());
    game->frames(1);
    EXPECT_FALSE(loader.IsActive());
}
