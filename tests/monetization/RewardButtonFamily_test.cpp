// The reward buttons on the interface scene with a crash reporter: a paid video leaves the "Completed" breadcrumb
// and the remote button opens the reward popup with the whole amount; the store button that cannot play says why
// in a timed message.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../ui/UiSceneFixture.h"
#include "AdsRig.h"
#include "content/garage/StoreFreeBlock.h"
#include "frame/GameHost.h"
#include "frame/InternetTimeUtility.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManagerImpl.h"
#include "monetization/store/ShopBlockFree.h"
#include "monetization/store/UIBonification.h"
#include "monetization/store/UIStore.h"
#include "monetization/ads/TorvaneAds.h"
#include "monetization/ads/UIRewardButtonBonificationX2.h"
#include "monetization/ads/UIRewardButtonHome.h"
#include "monetization/ads/UIRewardButtonStore.h"
#include "playerdata/ManagerPlayerData.h"
#include "frame/LocalizationItem.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/prefs.h"
#include "playerdata/EconomyManager.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/navigation/UIToastMessage.h"
#include "ui/widgets/UIParticleSystemFX.h"
#include "vehicle/input/IngamePadController.h"
#include "vehicle/input/InputControllerManager.h"

namespace {

// Drives the rewarded-video buttons and the reward popup on a scripted UI scene, with a local ads
// network in place of a real one. The fixture wires network, connectivity flag, remote settings
// and player record together. A test then loads a video or leaves it out, presses a button, lets
// frames or seconds pass, and reads the balance, the message and the popup state. Refusals show at
// once, while payouts arrive over later frames, so checks made before and after Frames mean
// different things.
struct RewardButtonScene : UiSceneFixture {
    LocalAdsSettings adsSettings;   // a fixture of its own may change how the network's videos go
    std::unique_ptr<LocalAdsNetwork> network;
    // Holds the host parts that carry the raw network pointer, so it has to end before the network
    // does; TearDown resets it first.
    std::unique_ptr<GameHostScope> host;
    InternetTimeUtility* internet = nullptr;
    Refactor::TorvaneAds* ads = nullptr;
    UIRewardButtonStore* button = nullptr;
    UIToastMessage* message = nullptr;
    // Owned by the fixture; the player profile only points at it, so tests set a starting balance
    // here and read the payout back from the same object.
    PlayerInfo_DAO record;
    ManagerPlayerData* players = nullptr;
    // Counts RewardedNotReady events, one for each press that found no playable video.
    int notReady = 0;

    void SetUp() override
    {
        UiSceneFixture::SetUp();
        // Each key comes back in angle brackets, so expectations such as <str_pop_up_no_internet>
        // check which key was chosen and depend on no translation.
        SetNavTextSource([](const std::string& key) { return "<" + key + ">"; });
        network = MakeLocalAdsNetwork(engine().mainThread(), engine().log(), adsSettings);
        // Starts from the parts already installed and replaces only the ads entry, so the other
        // services of the base fixture stay in place.
        GameHostParts parts = GameHost::parts();
        parts.ads = network.get();
        host = std::make_unique<GameHostScope>(parts);
        internet = &harness->Spawn<InternetTimeUtility>();
        harness->Spawn<TimeManagerImpl>().internetTimeUtiliy = internet;
        RemoteConfig& config = harness->Spawn<RemoteConfig>();
        config.inGameData = std::make_shared<RemoteData>();
        // The fraction is deliberate test data: the button keeps 150.7 as its reward value, while
        // the balance and the popup show 150.
        config.inGameData->remoteParams.currency_reward = 150.7f;
        players = &harness->Spawn<ManagerPlayerData>();
        players->profilePlayerInfo->playerPersistentData = &record;
        ads = &harness->Spawn<Refactor::TorvaneAds>();
        message = &MakePanel<UIToastMessage>("Message");
        GameObject& text = engine().CreateGameObject("Text", message->transform());
        text.AddComponent<RectTransform>();
        message->lbMessage = &text.AddComponent<Text>();
        button = &harness->Spawn<UIRewardButtonStore>();
        UIRewardButton::RewardedNotReady.Add(EventKey::Explicit(this), [this](UIRewardButton::CurrencyRewardPlacement) {
            ++notReady;
        });
        Frames(1);
    }
    void TearDown() override
    {
        // The order matters. The profile lets go of the fixture's record and the host scope ends
        // while the scene still exists; the network is destroyed last, so it is still alive while
        // the scene's objects are torn down.
        players->profilePlayerInfo->playerPersistentData = nullptr;
        host.reset();
        UiSceneFixture::TearDown();
        network.reset();
    }
    // Gives the message text only while the message is the current popup. An empty result
    // therefore also covers the case where another popup is current.
    std::string Shown() const { return nav->currentPopUp == message ? message->lbMessage->text() : std::string(); }

    // The reward popup shown with its balance label, close button, and claim and x2 buttons.
    UIBonification& ShowRewardPopup()
    {
        UIBonification& popup = MakePanel<UIBonification>("Bonification");
        const auto child = [&](const std::string& name) -> GameObject& {
            GameObject& object = engine().CreateGameObject(name, popup.transform());
            object.AddComponent<RectTransform>();
            return object;
        };
        popup.lbCreditCountText = &child("Balance").AddComponent<Text>();
        GameObject& tokens = child("VideoTokens");
        // The container and the token label sit on the same object, so hiding the container hides
        // the number with it.
        popup.videoTokenContainer = tokens;
        popup.lbVideoTokensCountText = &tokens.AddComponent<Text>();
        GameObject& close = child("Close");
        GameObject& claim = child("Claim");
        GameObject& doubled = child("X2");
        // These fields take the GameObjects, while the list further down takes their Button
        // components. Press gets from the first to the second through GetComponent.
        popup.button = close;
        popup.claimButton = claim;
        popup.claimx2Button = doubled.AddComponent<UIRewardButtonBonificationX2>();
        popup.claimx2Button->lbx2Text = &child("X2Label").AddComponent<Text>();
        popup.buttons = {Ref<Button>(close.AddComponent<Button>()), Ref<Button>(claim.AddComponent<Button>()),
                         Ref<Button>(doubled.AddComponent<Button>())};
        // The popup is already the current one when the caller runs SetupCurrency, so the tests
        // configure it while it is showing.
        nav->ShowPopUp(&popup);
        return popup;
    }
    // Raises onClick directly and does not look at interactable(), so a test can press a disabled
    // button and see whether the code behind it still refuses. The object must carry a Button, as
    // the component is dereferenced unchecked.
    static Button& Press(const Ref<GameObject>& object)
    {
        Button& button = *object->GetComponent<Button>();
        button.onClick.Raise();
        return button;
    }
    // Reads the object's own active flag and not that of its parents, so the result still tells
    // the buttons apart after the popup itself has been hidden.
    static bool Shows(const Ref<GameObject>& object) { return object->activeSelf(); }
};

// The network's rewarded videos close without paying.
struct RewardPopupUnpaidVideo : RewardButtonScene {
    void SetUp() override
    {
        // Must come before the base SetUp, which builds the network from these settings.
        adsSettings.grantsReward = false;
        RewardButtonScene::SetUp();
    }
};

}  // namespace

TEST_F(RewardButtonScene, AStoreButtonThatCannotPlaySaysWhyForThreeSeconds)
{
    button->ConsumeIncentivized();   // offline
    EXPECT_EQ(Shown(), "<str_pop_up_no_internet>");
    // 2.9 s and then 0.2 s more bracket the limit: the message is still there at 2.9 s and gone at
    // 3.1 s.
    Seconds(2.9);
    EXPECT_EQ(Shown(), "<str_pop_up_no_internet>");
    Seconds(0.2);
    EXPECT_EQ(Shown(), "") << "the message closes after 3 s";

    // Only the connection changes here and no video is loaded, so the reason shown moves from no
    // internet to no video. Each refusal raises one event, which makes notReady 2.
    internet->currentInternetState = true;
    button->ConsumeIncentivized();   // online, no video loaded
    EXPECT_EQ(Shown(), "<str_pop_up_no_video_available>");
    EXPECT_EQ(notReady, 2);
}

TEST_F(RewardButtonScene, APaidVideoLeavesTheCompletedBreadcrumbAndPaysTheWholeRemoteReward)
{
    // Built but not shown, because the paid video has to fill it in. Only the amount label is
    // needed, so ShowRewardPopup is not used.
    UIBonification& popup = MakePanel<UIBonification>("Bonification");
    GameObject& gain = engine().CreateGameObject("Gain", popup.transform());
    gain.AddComponent<RectTransform>();
    popup.lbBonificationText = &gain.AddComponent<Text>();
    internet->currentInternetState = true;
    AdsRig::Fill(*harness, *network, *ads, AdOrchestrator::AdType::rewarded, 0);
    button->ConsumeIncentivized();
    // Taken right after the press with no frame in between, to prove that the breadcrumb comes
    // from the completed video and not from the request.
    const auto before = Trail();
    EXPECT_EQ(std::count(before.begin(), before.end(), "Request Completed\nad\trewarded"), 0)
        << "nothing is written before the video pays";
    Frames(2);
    const auto trail = Trail();
    // Exactly one entry is expected, so a completion reported twice would fail here.
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "Request Completed\nad\trewarded"), 1);
    EXPECT_EQ(record.totalSoftCurrency(), 150);
    EXPECT_EQ(popup.lbBonificationText->text(), "150") << "the reward popup shows the amount granted";
    EXPECT_EQ(button->reward_value, "150.7");
    EXPECT_EQ(button->rewardedType, UIRewardButton::RewardedType::currency);
}

TEST_F(RewardButtonScene, TheRewardPopupsX2ButtonShowsTheMultiplierAndReportsTheExtraAmount)
{
    // The button stands alone without its popup, which separates reporting from granting: the
    // event must carry the amount while the balance stays 0.
    auto& x2 = harness->Spawn<UIRewardButtonBonificationX2>();
    GameObject& label = engine().CreateGameObject("X2Label", x2.transform());
    x2.lbx2Text = label.AddComponent<Text>();
    std::vector<std::string> earned;
    UIRewardButton::RewardedEarned.Add(EventKey::Explicit(&x2), [&](UIRewardButton::CurrencyRewardPlacement,
                                                                    UIRewardButton::RewardedType type,
                                                                    const std::string& value, int index) {
        earned.push_back(std::to_string(static_cast<int>(type)) + " " + value + " " + std::to_string(index));
    });
    // The first argument is the extra amount and the second the multiplier as text, from which the
    // label becomes x2. The amount is passed on as given and not multiplied again: the event
    // reports 150.
    x2.Setup(150, "2");
    EXPECT_EQ(x2.lbx2Text->text(), "x2");
    internet->currentInternetState = true;
    AdsRig::Fill(*harness, *network, *ads, AdOrchestrator::AdType::rewarded, 0);
    x2.ConsumeIncentivized();
    Frames(2);
    // The handler writes to a local vector through a reference, so it has to be removed before the
    // test returns.
    UIRewardButton::RewardedEarned.Remove(EventKey::Explicit(&x2));
    EXPECT_EQ(earned, std::vector<std::string>{"1 150 -1"}) << "type currency, the extra amount, no chain step";
    EXPECT_EQ(record.totalSoftCurrency(), 0) << "the popup grants the extra amount, not the button";
}

// A mission reward with multiplier 2: the claim and x2 buttons replace the close button; the video adds the extra
// to the soft balance once, makes the gain the doubled amount and closes the popup by itself, after its count-up
// and wait of real time.
TEST_F(RewardButtonScene, TheRewardPopupsVideoAddsTheMissionRewardsExtraOnceAndClosesByItself)
{
    record.SetTotalSoftCurrency(150);   // the mission's 150 already paid
    UIBonification& popup = ShowRewardPopup();
    int closed = 0;
    // With a reward of 150 and multiplier 2 the total is 150 x 2 = 300, of which 150 is already in
    // the balance. The video therefore has to add 300 - 150 = 150.
    popup.SetupCurrency(UIBonification::currencyType::softCurrency, 150, 2,
                        UIBonification::BonificationTrigger::Mission_Reward, false, 0, [&] { ++closed; });
    EXPECT_FALSE(Shows(popup.button));
    EXPECT_TRUE(Shows(popup.claimButton));
    EXPECT_TRUE(popup.claimx2Button->gameObject().activeSelf());
    EXPECT_EQ(popup.claimx2Button->reward_value, "150") << "the extra amount";
    EXPECT_EQ(popup.claimx2Button->lbx2Text->text(), "x2");
    EXPECT_EQ(popup.GetCurrentCurrencyReward(), 300);

    internet->currentInternetState = true;
    AdsRig::Fill(*harness, *network, *ads, AdOrchestrator::AdType::rewarded, 0);
    const Button& x2 = Press(popup.claimx2Button->gameObject());
    // Checked before any frame runs, so the button has to be disabled within the press itself.
    EXPECT_FALSE(x2.interactable()) << "one video at a time";
    Frames(2);
    EXPECT_EQ(record.totalSoftCurrency(), 300);
    EXPECT_EQ(popup.currencyGain, 300);
    EXPECT_TRUE(popup.isClosing()) << "it closes by itself";
    // Press ignores the disabled state, so this reaches the click handler, and the unchanged
    // balance shows that a closing popup starts no further video.
    Press(popup.claimx2Button->gameObject());
    Frames(2);
    EXPECT_EQ(record.totalSoftCurrency(), 300) << "no second video while it closes";
    // Waits out the count-up and the pause after it, plus 0.2 s of margin. The callback must then
    // have run exactly once.
    Seconds(UIBonification::kCountUpSeconds + UIBonification::kAfterCountSeconds + 0.2);
    EXPECT_NE(nav->currentPopUp.get(), &popup);
    EXPECT_EQ(closed, 1);

    // The same popup object is set up again, so the button layout left by the multiplier has to be
    // undone. With multiplier 1 there is nothing extra to offer, and a null close callback is
    // accepted.
    popup.SetupCurrency(UIBonification::currencyType::softCurrency, 150, 1,
                        UIBonification::BonificationTrigger::Distance_Reward, false, 0, nullptr);
    EXPECT_TRUE(Shows(popup.button)) << "no multiplier: the single close button";
    EXPECT_FALSE(Shows(popup.claimButton));
    EXPECT_FALSE(popup.claimx2Button->gameObject().activeSelf());
}

// Without a video the x2 press says why for 3 s and the popup stays with the reward already paid.
TEST_F(RewardButtonScene, TheRewardPopupsX2WithoutAVideoSaysWhyAndStays)
{
    record.SetTotalSoftCurrency(150);
    UIBonification& popup = ShowRewardPopup();
    popup.SetupCurrency(UIBonification::currencyType::softCurrency, 150, 2,
                        UIBonification::BonificationTrigger::Mission_Reward, false, 0, nullptr);
    // Offline comes first and online second, with no video loaded in either pass, so each pass
    // reaches a different reason.
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online);
        internet->currentInternetState = online;
        Press(popup.claimx2Button->gameObject());
        EXPECT_EQ(Shown(), online ? "<str_pop_up_no_video_available>" : "<str_pop_up_no_internet>");
        // The message takes the place of the current popup while it shows. Waiting just past its
        // time lets the next check prove that the reward popup has become current again.
        Seconds(UIBonification::kMessageSeconds + 0.1);
        EXPECT_EQ(nav->currentPopUp.get(), &popup);
        EXPECT_FALSE(popup.isClosing());
    }
    EXPECT_EQ(notReady, 2);
    EXPECT_EQ(record.totalSoftCurrency(), 150);
}

// A video that closes without paying gives the x2 button back and adds nothing.
TEST_F(RewardPopupUnpaidVideo, TheRewardPopupsX2TakesTapsAgainAfterAnUnpaidVideo)
{
    record.SetTotalSoftCurrency(150);
    UIBonification& popup = ShowRewardPopup();
    popup.SetupCurrency(UIBonification::currencyType::softCurrency, 150, 2,
                        UIBonification::BonificationTrigger::Mission_Reward, false, 0, nullptr);
    internet->currentInternetState = true;
    // A video must be loaded even though it will not pay; without one the press would end in the
    // not-ready message and never reach the unpaid close.
    AdsRig::Fill(*harness, *network, *ads, AdOrchestrator::AdType::rewarded, 0);
    const Button& x2 = Press(popup.claimx2Button->gameObject());
    Frames(3);
    EXPECT_TRUE(x2.interactable());
    EXPECT_FALSE(popup.isClosing());
    EXPECT_EQ(record.totalSoftCurrency(), 150);
    // The gain stays at the single amount; a paid video would have made it 300.
    EXPECT_EQ(popup.currencyGain, 150);
}

// Closing counts the balance up to its new value over 1 s of real time and goes 1 s later; a gain of 0 goes at once.
TEST_F(RewardButtonScene, ClosingTheRewardPopupCountsTheBalanceUpThenWaitsASecond)
{
    // This balance already includes the 600 gained, so the count has to start at 1000 - 600 = 400
    // and end at 1,000.
    record.SetTotalSoftCurrency(1000);
    record.SetTotalVideoCoins(1200);
    UIBonification& popup = ShowRewardPopup();
    popup.SetupCurrency(UIBonification::currencyType::softCurrency, 600, 1,
                        UIBonification::BonificationTrigger::Video_Reward, true, 0, nullptr);
    EXPECT_EQ(popup.lbCreditCountText->text(), "400");
    EXPECT_TRUE(popup.videoTokenContainer->activeSelf()) << "a video reward shows the token balance";
    EXPECT_EQ(popup.lbVideoTokensCountText->text(), "1,200");
    popup.Close();
    // A second close during the count must neither restart it nor shorten it; the timings below
    // hold only if it is ignored.
    popup.Close();
    // The waits add up to 0.5 s, 1.1 s and 2.1 s after the close. The count ends at 1 s and the
    // popup goes at 2 s, so the three points fall within the count, within the pause and after the
    // end.
    Seconds(0.5);
    const std::string halfway = popup.lbCreditCountText->text();
    // Only the two end values are excluded, which leaves the shape of the count-up free to change.
    EXPECT_NE(halfway, "400");
    EXPECT_NE(halfway, "1,000") << "still counting";
    Seconds(0.6);
    EXPECT_EQ(popup.lbCreditCountText->text(), "1,000");
    EXPECT_TRUE(popup.isClosing()) << "it waits a second more";
    EXPECT_EQ(nav->currentPopUp.get(), &popup);
    Seconds(1.0);
    EXPECT_FALSE(popup.isClosing());
    EXPECT_NE(nav->currentPopUp.get(), &popup);

    // Shows the same popup again with a gain of 0. One frame is enough for it to go, and the token
    // balance left visible by the video reward has to be hidden again.
    nav->ShowPopUp(&popup);
    popup.SetupCurrency(UIBonification::currencyType::softCurrency, 0, 1, UIBonification::BonificationTrigger::none,
                        false, 0, nullptr);
    EXPECT_FALSE(popup.videoTokenContainer->activeSelf()) << "no video reward: no token balance";
    popup.Close();
    Frames(1);
    EXPECT_FALSE(popup.isClosing()) << "nothing to count";
    EXPECT_NE(nav->currentPopUp.get(), &popup);
}

// The title follows the reward source (the general title for a source without its own); the particles start when
// the popup has opened, fall to the balance on the close and stop once it has hidden; while it shows, the
// gamepad's action button closes it.
TEST_F(RewardButtonScene, TheRewardPopupsTitleParticlesAndGamepadFollowItsShowAndClose)
{
    using Trigger = UIBonification::BonificationTrigger;
    // An empty key marks a source without a title of its own, for which the popup falls back to
    // its default title key.
    struct Case { Trigger trigger; const char* key; };
    const Case cases[] = {
        {Trigger::Distance_Reward, "str_currency_obtained_km_reward"},
        {Trigger::Daily_Reward, "str_currency_obtained_daily_reward"},
        {Trigger::IAP_Purchase, "str_currency_obtained_iap"},
        {Trigger::Video_Reward, "str_currency_obtained_video_reward"},
        {Trigger::Challenge_Reward, "str_currency_obtained_challenge"},
        {Trigger::VIP_daily_Reward, "str_currency_obtained_vip_daily"},
        {Trigger::Starter_Pack, "str_currency_obtained_starter_pack"},
        {Trigger::none, ""},
        {Trigger::Mission_Reward, ""},
        {Trigger::ActionPhase, ""},
        {Trigger::StorePurchase, ""},
    };
    Input& input = Input::Install(engine(), MakeScriptedInputBackend());
    // The cast holds because the backend installed on the line before is the scripted one.
    auto& device = static_cast<ScriptedInputBackend&>(input.backend());
    device.ConnectGamepad(1);
    InputControllerManager& pads = harness->Spawn<InputControllerManager>();
    harness->Spawn<IngamePadController>();
    // Button down and button up each get a frame of their own, so the input code can see both
    // states.
    const auto pressSouth = [&] {
        device.SetGamepadButton(1, GamepadButton::South, true);
        Frames(1);
        device.SetGamepadButton(1, GamepadButton::South, false);
        Frames(1);
    };
    pressSouth();
    // Connection is looked at on an interval, so the test waits one full interval before it relies
    // on the gamepad.
    Seconds(InputControllerManager::kPresenceCheckSeconds);
    ASSERT_TRUE(pads.gamepadConnected);
    UIBonification& popup = ShowRewardPopup();
    GameObject& title = engine().CreateGameObject("Title", popup.transform());
    title.AddComponent<RectTransform>();
    popup.lbTitle = &title.AddComponent<Text>();
    title.AddComponent<LocalizationItem>().text = popup.lbTitle;
    popup.defaultTitleKey = "str_bonification_title";
    for (const Case& c : cases) {
        EXPECT_EQ(UIBonification::LocalizationLabelID(c.trigger), c.key);
        // The amount is 0 because only the title matters in this loop.
        popup.SetupCurrency(UIBonification::currencyType::softCurrency, 0, 1, c.trigger, false, 0, nullptr);
        // For a source with its own key that key is expected; for an empty one, such as
        // Mission_Reward, the default key is. This also shows that the title of the case before
        // does not linger.
        EXPECT_EQ(title.GetComponent<LocalizationItem>()->key, *c.key ? c.key : "str_bonification_title") << c.key;
    }

    // Ends the first showing, so that the next ShowPopUp goes through a whole opening and the
    // gamepad flag is seen to change from false to true.
    nav->CloseLastPopUp();
    Frames(2);
    EXPECT_FALSE(pads.enableMissionReward);
    std::vector<ParticleSystem*> systems;
    // Walks over the addresses of the popup's two effect fields, so both get the same setup and
    // systems keeps their order, with particlesFX first.
    for (Ref<UIParticleSystemFX>* effect : {&popup.particlesFX, &popup.constantParticles}) {
        GameObject& object = engine().CreateGameObject("Particles", popup.transform());
        // Kept inactive while its parts are added and set, so nothing starts half configured; it
        // is activated once the target is in place.
        object.SetActive(false);
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        // Otherwise the system would start by itself on activation, and the check that nothing
        // plays before the opening ends would mean nothing.
        system.main.playOnAwake = false;
        // World space puts particle positions in the same coordinates as the label's position,
        // which the direction check below subtracts from.
        system.main.simulationSpace = ParticleSystemSimulationSpace::World;
        // Turned on here so that the close can be seen turning it off.
        system.limitVelocityOverLifetime.enabled = true;
        *effect = object.AddComponent<UIParticleSystemFX>();
        (*effect)->mainPs = system;
        (*effect)->particlesTarget = popup.lbCreditCountText->GetComponent<RectTransform>();
        object.SetActive(true);
        systems.push_back(&system);
    }
    nav->ShowPopUp(&popup);
    EXPECT_TRUE(pads.enableMissionReward);
    popup.SetupCurrency(UIBonification::currencyType::softCurrency, 50, 1, Trigger::Daily_Reward, false, 0, nullptr);
    // No frame has run since the popup was shown, so the opening cannot have ended yet.
    EXPECT_FALSE(systems[0]->isPlaying()) << "not before the opening has ended";
    Frames(2);
    for (ParticleSystem* system : systems) EXPECT_TRUE(system->isPlaying());
    // Gives the systems time to emit, since the checks after the close need live particles.
    Seconds(0.3);
    pressSouth();
    EXPECT_TRUE(popup.isClosing()) << "the action button closes it";
    for (ParticleSystem* system : systems) {
        EXPECT_FALSE(system->limitVelocityOverLifetime.enabled) << "falling freely";
        // With no particles the loop below would pass without checking anything, so the test stops
        // here instead.
        ASSERT_GT(system->particleCount(), 0);
        const Vector3 balance = popup.lbCreditCountText->transform().position();
        // A positive dot product means the particle moves less than 90 degrees off the line to the
        // balance. A velocity of (0, -2, 0) with the balance at an offset of (0, -5, 0) gives 10;
        // moving away gives a negative value.
        for (const Particle& particle : system->liveParticles())
            EXPECT_GT(Vector3::Dot(particle.velocity, balance - particle.position), 0.0f) << "towards the balance";
    }
    Seconds(UIBonification::kCountUpSeconds + UIBonification::kAfterCountSeconds + 0.2);
    EXPECT_NE(nav->currentPopUp.get(), &popup);
    for (ParticleSystem* system : systems) EXPECT_FALSE(system->isEmitting());
    EXPECT_FALSE(pads.enableMissionReward);
}

// The store's free block holds its coin video button exactly when the remote store settings enable it; the button
// says why it cannot play, and a paid video grants the remote coin reward.
TEST_F(RewardButtonScene, TheFreeBlocksCoinVideoShowsWhenEnabledAndPaysTheRemoteReward)
{
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        // Set before the block is built and initialised, so each pass gets a fresh panel that sees
        // its own setting.
        RemoteConfig::instance()->inGameData->abtest_store.enable_soft_video = enabled;
        GameObject& panel = engine().CreateGameObject("FreeBlock", *nav->GetCanvasRoot());
        panel.AddComponent<RectTransform>();
        ShopBlockFree& block = BuildStoreFreeBlock(panel);
        block.Init();
        ASSERT_TRUE(block.softVideoReward);
        EXPECT_EQ(block.softVideoReward->activeSelf(), enabled);
        if (!enabled) continue;
        // Nothing has set the connection yet, so this press is refused. The same button must then
        // work once online with a video loaded, and 150 shows that the refused press paid nothing.
        Press(block.softVideoReward);
        EXPECT_EQ(Shown(), "<str_pop_up_no_internet>");
        internet->currentInternetState = true;
        AdsRig::Fill(*harness, *network, *ads, AdOrchestrator::AdType::rewarded, 0);
        Press(block.softVideoReward);
        Frames(2);
        EXPECT_EQ(record.totalSoftCurrency(), 150);
    }
}

// The main menu's chain button, while its step cools down or when the step is not currency, plays no video even
// with one loaded and opens the store on its free block.
TEST_F(RewardButtonScene, TheHomeChainButtonWithNoStepToOfferOpensTheStoreOnFree)
{
    Prefs prefs{harness->dataDir() + "/prefs.json", engine().log()};
    // Copies the current parts, so the ads network stays installed next to the preferences. This
    // inner scope is declared after prefs and therefore ends before it, and both end before the
    // fixture's TearDown.
    GameHostParts parts = GameHost::parts();
    parts.prefs = &prefs;
    GameHostScope withPrefs{parts};
    // Step 0 pays soft currency and step 1 tickets, so the stored chain index alone decides which
    // kind of step the button faces.
    RemoteConfig::instance()->inGameData->abtest_store.video_chain_01 = {3600, {{"soft_currency", 150, 0}, {"tle_tickets", 5, 60}}};
    internet->currentInternetState = true;
    // A video is loaded on purpose: if none plays, the reason is the chain step and not a missing
    // ad.
    AdsRig::Fill(*harness, *network, *ads, AdOrchestrator::AdType::rewarded, 0);
    UIStore& store = MakePanel<UIStore>("UIStore");
    std::vector<UIStore::ShopTabTypes> tabs;
    UIStore::AnalyticsNewShopTabShown.Add(EventKey::Explicit(this),
                                         [&tabs](UIStore::ShopTabTypes tab, UIStore::Placement) { tabs.push_back(tab); });
    UIRewardButtonHome& home = MakePanel<UIRewardButtonHome>("HomeChainButton");
    GameObject& counter = engine().CreateGameObject("Counter", home.transform());
    counter.AddComponent<RectTransform>();
    home.counterObject = counter;
    home.lbCountdown = &counter.AddComponent<Text>();

    struct Case { const char* name; int chainIndex; bool coolingDown; };
    // Each case has exactly one reason to refuse: the first is a currency step that is cooling
    // down, the second a ticket step whose countdown is over.
    const Case cases[] = {{"cooling down", 0, true}, {"a ticket step", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.SetInt(EconomyManager::kChainIndexKey, c.chainIndex);
        home.Init();
        // Sets the countdown by hand: 300 s left means still cooling down, and -1 s means already
        // past.
        EconomyManager::ChainVideoRewardCountdown.Raise(TimeSpan::FromSeconds(c.coolingDown ? 300 : -1));
        // Drops the tab recorded by the pass before, so the final check sees only what this press
        // opened.
        tabs.clear();
        // Leaves the store that the previous pass opened, so finding it current afterwards can
        // only come from this press.
        nav->ShowScreen<UiTestScreenA>();
        Seconds(1.0);
        home.ConsumeIncentivized();
        Seconds(1.0);
        EXPECT_EQ(record.totalSoftCurrency(), 0);
        EXPECT_FALSE(EconomyManager::watchingVideoReward);
        EXPECT_EQ(nav->GetCurrentScreen(), &store);
        // Comparing the whole list also catches the store opening on another tab first or
        // reporting the free tab twice.
        EXPECT_EQ(tabs, std::vector<UIStore::ShopTabTypes>{UIStore::ShopTabTypes::free});
    }
    // The handler refers to the local tabs list, so it must not outlive the test.
    UIStore::AnalyticsNewShopTabShown.Remove(EventKey::Explicit(this));
}
