// A rewarded button plays at "r_" + its placement (r_generic without one), reports not-ready offline or without a
// video, and reports its reward once the video has paid; its screen is the one of its placement. A remote button
// labels and pays the remote reward and shows or hides by its sequences. The store records where a visit came
// from and marks itself seen for the top bar's badge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsRig.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "GameHarness.h"
#include "frame/InternetTimeUtility.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManagerImpl.h"
#include "monetization/ads/TorvaneAds.h"
#include "frontend/menu/UIGameMode.h"
#include "monetization/ads/UIRewardButtonCIG.h"
#include "monetization/ads/UIRewardButtonRemote.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "monetization/store/ShopTab.h"
#include "monetization/store/UIStore.h"
#include "frame/GameHost.h"
#include "frame/InitializationController.h"
#include "platform/prefs.h"
#include "platform/rect_transform.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

using Placement = UIRewardButton::CurrencyRewardPlacement;

TEST(UIRewardButton, PlaysAtTheRewardedPlacementOfItsNameOrTheGenericOne)
{
    // The first three have a rewarded placement of the same name behind the r_ prefix; the last
    // two have none and fall back to r_generic.
    const std::pair<Placement, Network_Analytic_Placement> cases[] = {
        {Placement::IAP_shop, Network_Analytic_Placement::r_IAP_shop},
        {Placement::currency_CIG, Network_Analytic_Placement::r_currency_CIG},
        {Placement::tutorial, Network_Analytic_Placement::r_tutorial},
        {Placement::currency_pause_challenges, Network_Analytic_Placement::r_generic},
        {Placement::currency_end_mision, Network_Analytic_Placement::r_generic},
    };
    for (const auto& [placement, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(placement));
        EXPECT_EQ(UIRewardButton::GetNetWorkPlacement(placement), expected);
    }
}

namespace {
// Declaration order carries the set-up: the network needs the harness's queue and log, host points
// at both, and the ads are spawned once the network is among the host's parts. Destruction runs
// backwards, so host ends before the network it points at.
struct RewardRun : ::testing::Test {
    GameHarness harness;
    std::unique_ptr<LocalAdsNetwork> network = MakeLocalAdsNetwork(harness->mainThread(), harness->log());
    GameHostScope host{GameHostParts{.engine = &harness.engine(), .ads = network.get()}};
    InternetTimeUtility& internet = harness.Spawn<InternetTimeUtility>();
    Refactor::TorvaneAds& ads = harness.Spawn<Refactor::TorvaneAds>();
    UIRewardButtonCIG& button = harness.Spawn<UIRewardButtonCIG>();
    std::vector<std::string> heard;

    void SetUp() override
    {
        // Connects the connection state to the time manager. The state starts offline; a test goes
        // online by setting internet.currentInternetState.
        harness.Spawn<TimeManagerImpl>().internetTimeUtiliy = &internet;
        harness.frames(1);
        // Both events write to one list, so a single comparison checks their order, their number
        // and that no other outcome came along.
        UIRewardButton::RewardedNotReady.Add(EventKey::Explicit(this), [this](Placement) { heard.push_back("not ready"); });
        UIRewardButton::RewardedEarned.Add(EventKey::Explicit(this), [this](Placement, UIRewardButton::RewardedType type,
                                                                            std::string value, int index) {
            // Gives type, value and index in that order: "earned 1 150 -1" is type 1, value 150
            // and index -1.
            heard.push_back("earned " + std::to_string(static_cast<int>(type)) + " " + value + " " + std::to_string(index));
        });
        button.value = 150;
    }
};
}  // namespace

TEST_F(RewardRun, OfflineOrWithoutAVideoThePressIsNotReady)
{
    // A video is loaded before the first press, so only the missing connection can refuse it. Then
    // the connection comes and the videos go, so the second refusal has only the other cause.
    AdsRig::Fill(harness, *network, ads, AdOrchestrator::AdType::rewarded, 0);
    button.ConsumeIncentivized();   // offline
    internet.currentInternetState = true;
    ads.Manager().Rewarded().DeallocateAll();
    button.ConsumeIncentivized();   // no video
    // Gives a late reward two frames to turn up; the list must still hold just the two refusals.
    harness.frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"not ready", "not ready"}));
}

TEST_F(RewardRun, APaidVideoReportsTheButtonsBonusOnce)
{
    internet.currentInternetState = true;
    AdsRig::Fill(harness, *network, ads, AdOrchestrator::AdType::rewarded, 0);
    button.ConsumeIncentivized();
    EXPECT_TRUE(heard.empty()) << "the reward comes with the video, later";
    // The reward arrives through the main thread's later frames, so a caller cannot count on it
    // when ConsumeIncentivized returns.
    harness.frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"earned 1 150 -1"}));
    EXPECT_EQ(ads.lastPlacement(), Network_Analytic_Placement::r_currency_CIG);
}

TEST(UIStore, AVisitReportsItsPlacementAndTheStoreMarksItselfSeen)
{
    GameHarness harness;
    // Starts the mark at false, so the true read at the end is one the store has written.
    ZAV_ObscuredPrefs::SetBool(UIStore::kTopbarWarningKey, false, true);
    // The page has no scroll, separators or tabs: a visit must be reported even when there is
    // nothing to move.
    GameObject& page = harness->CreateGameObject("UIStore");
    page.AddComponent<RectTransform>();
    UIStore& store = page.AddComponent<UIStore>();
    int opened = 0;
    UIStore::StoreOpened.Add(EventKey::Explicit(&opened), [&opened] { ++opened; });
    std::vector<UIStore::ShopTabTypes> tabs;
    UIStore::AnalyticsNewShopTabShown.Add(EventKey::Explicit(&tabs),
                                         [&tabs](UIStore::ShopTabTypes tab, UIStore::Placement) { tabs.push_back(tab); });

    // The request returns an object that takes the placement as well. Although both calls name
    // hud_action_phase, the visit counts once: one StoreOpened, one tab shown and one queued
    // event.
    store.ScrollRepositionByTab(UIStore::ShopTabTypes::free, true, UIStore::Placement::hud_action_phase)
        ->SetPlacement(UIStore::Placement::hud_action_phase);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(tabs, std::vector<UIStore::ShopTabTypes>{UIStore::ShopTabTypes::free});
    ASSERT_EQ(ManagerAnalytics::queuedEvents.size(), 1u);
    EXPECT_EQ(ManagerAnalytics::queuedEvents[0].type, ManagerAnalytics::EventType::iap_shop_access);
    EXPECT_EQ(ManagerAnalytics::queuedEvents[0].parameters.at("placement"), "hud_action_phase");

    store.SetUp(nullptr);
    EXPECT_TRUE(ZAV_ObscuredPrefs::GetBool(UIStore::kTopbarWarningKey, true));
}

TEST(UIRewardButton, ItsScreenIsTheOneOfItsPlacementOrAnyForPlacementsWithoutOne)
{
    GameHarness harness;
    // Builds a page of the given screen type, with its RectTransform added first. The type cannot
    // be deduced from the name argument, hence the explicit operator() calls below.
    auto screen = [&harness]<class T>(const char* name) -> NavScreen& {
        GameObject& object = harness->CreateGameObject(name);
        object.AddComponent<RectTransform>();
        return object.AddComponent<T>();
    };
    NavScreen& store = screen.operator()<UIStore>("UIStore");
    NavScreen& modes = screen.operator()<UIGameMode>("UIGameMode");
    UIRewardButtonCIG& button = harness.Spawn<UIRewardButtonCIG>();
    // IAP_shop and currency_modes accept their own screen only, tutorial is not tied to one, and
    // daily_reward is asked with a null screen, which must answer false without being followed.
    const struct { Placement placement; const NavScreen* screen; bool matches; } cases[] = {
        {Placement::IAP_shop, &store, true},
        {Placement::IAP_shop, &modes, false},
        {Placement::currency_modes, &modes, true},
        {Placement::currency_CIG, &store, false},
        {Placement::tutorial, &modes, true},
        {Placement::daily_reward, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.placement));
        // One button serves every case, so the match has to follow the placement set at the time
        // of the call, not one remembered from its creation.
        button.rewardedPlacement = c.placement;
        EXPECT_EQ(button.MatchesScreen(c.screen), c.matches);
    }
}

namespace {

// A store-style button with the remote reward.
class RemoteRewardButton : public UIRewardButtonRemote {};

struct RemoteButton : RewardRun {
    RemoteConfig& config = harness.Spawn<RemoteConfig>();
    ManagerPlayerData& players = harness.Spawn<ManagerPlayerData>();
    PlayerInfo_DAO record;
    RemoteRewardButton* remote = nullptr;
    Text* amount = nullptr;
    CanvasGroup* contents = nullptr;
    int showed = 0;

    // The base set-up comes first because it registers the listeners that fill heard; the profile
    // and the remote data must then be in place before the button is activated.
    void SetUp() override
    {
        RewardRun::SetUp();
        players.profilePlayerInfo->playerPersistentData = &record;
        config.inGameData = std::make_shared<RemoteData>();
        // The fraction is there on purpose: it shows that the label cuts down (1500.7 reads 1,500)
        // and does not round up to 1,501.
        config.inGameData->remoteParams.currency_reward = 1500.7f;
        GameObject& object = harness->CreateGameObject("RemoteButton");
        // The object stays inactive while it is built, so the button first becomes active with its
        // Contents and lbAmount already set.
        object.SetActive(false);
        object.AddComponent<RectTransform>();
        contents = &object.AddComponent<CanvasGroup>();
        amount = &object.AddComponent<Text>();
        remote = &object.AddComponent<RemoteRewardButton>();
        remote->Contents = contents;
        remote->lbAmount = amount;
        object.SetActive(true);
        UIRewardButton::RewardButtonShowed.Add(EventKey::Explicit(this), [this](Placement) { ++showed; });
    }
    // The record is a member of this fixture and is destroyed before the harness in the base, so
    // the profile must let go of it first.
    void TearDown() override { players.profilePlayerInfo->playerPersistentData = nullptr; }
};

}  // namespace

TEST_F(RemoteButton, LabelsTheRemoteRewardOnceTheConfigurationIsInitialisedAndPaysItWhole)
{
    EXPECT_EQ(amount->text(), "") << "no value before the configuration is initialised";
    config.SetInitialized(true);
    RemoteConfig::RemoteConfigInitialized.Raise();
    EXPECT_EQ(amount->text(), "1,500");
    // The value changes in the same data object, and the label follows on RemoteConfigReaded.
    config.inGameData->remoteParams.currency_reward = 150.7f;
    RemoteConfig::RemoteConfigReaded.Raise();   // a fetched set
    EXPECT_EQ(amount->text(), "150");

    internet.currentInternetState = true;
    AdsRig::Fill(harness, *network, ads, AdOrchestrator::AdType::rewarded, 0);
    remote->ConsumeIncentivized();
    harness.frames(2);
    // The event carries the unrounded 150.7 while the profile gains 150. RewardRun's own button is
    // in the scene too, so the single entry also shows that only the pressed button reported.
    EXPECT_EQ(heard, (std::vector<std::string>{"earned 1 150.7 -1"}));
    EXPECT_EQ(record.totalSoftCurrency(), 150);
}

TEST_F(RemoteButton, ShowsAndHidesByItsSequencesAndReportsTheFirstShow)
{
    GameObject& out = harness->CreateGameObject("Out");
    ZavSequence& outSequence = out.AddComponent<ZavSequence>();

    // The second call finds the button already shown and must not count as another show.
    remote->SetVisibility(true);
    remote->SetVisibility(true);
    EXPECT_EQ(showed, 1) << "only a show after a hide or a fresh screen reports";
    EXPECT_EQ(contents->alpha(), 1.0f);
    EXPECT_TRUE(contents->interactable() && contents->blocksRaycasts());

    // Set only after the show, so it affects the hide alone.
    remote->OutSequence = &outSequence;
    remote->SetVisibility(false);
    EXPECT_EQ(contents->alpha(), 1.0f) << "a hide with an out sequence waits for it";
    // Raised by hand in place of playing the sequence; until then the contents keep their full
    // alpha, and afterwards they are transparent and take no input.
    outSequence.OnSequenceComplete.Raise();   // the out sequence ends
    EXPECT_EQ(contents->alpha(), 0.0f);
    EXPECT_FALSE(contents->interactable() || contents->blocksRaycasts());

    remote->SetVisibility(true);
    EXPECT_EQ(showed, 2);
    // Takes the sequence away again, so the hide has nothing to wait for and the alpha drops
    // within the call.
    remote->OutSequence = nullptr;
    remote->SetVisibility(false);
    EXPECT_EQ(contents->alpha(), 0.0f) << "without an out sequence a hide applies at once";
}

namespace {

// A store of three tabs over a row 2,000 wide seen through 800: the scroll range is 1,200 and the separators at
// 0, 400 and 1,500 give thresholds 0, 1/3 and 1 (the last separator lies past the range).
struct StoreTabs : ::testing::Test {
    GameHarness harness;
    // The badge states are stored here, in the harness's data folder; host takes its address and
    // so has to be declared after it.
    Prefs prefs{harness.dataDir() + "/prefs.json", harness->log()};
    GameHostScope host{GameHostParts{.engine = &harness.engine(), .prefs = &prefs}};
    UIStore* store = nullptr;
    RectTransform* content = nullptr;
    std::vector<ShopTab*> tabs;
    std::vector<UIStore::ShopTabTypes> shown;

    // Anchors and pivot sit at the left edge, so an anchored x is the distance from the parent's
    // left edge to the rect's own. That lets the tests read separator and scroll positions as
    // plain numbers.
    RectTransform& Rect(GameObject& object, float width)
    {
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect.SetPivot({0.0f, 0.5f});
        rect.SetSizeDelta({width, 100.0f});
        return rect;
    }
    void SetUp() override
    {
        GameObject& page = harness->CreateGameObject("UIStore");
        // Kept inactive until the scroll, separators and tabs are wired, because the store would
        // otherwise come alive with an empty layout.
        page.SetActive(false);
        page.AddComponent<RectTransform>();
        store = &page.AddComponent<UIStore>();
        GameObject& view = harness->CreateGameObject("Scroll", page.transform());
        Rect(view, 800.0f);
        store->shopScroll = &view.AddComponent<ScrollRect>();
        GameObject& row = harness->CreateGameObject("Content", view.transform());
        content = &Rect(row, 2000.0f);
        store->shopScroll->content = content;
        store->contentRect = content;
        GameObject& tabRow = harness->CreateGameObject("Tabs", page.transform());
        tabRow.AddComponent<RectTransform>();
        ToggleGroup& group = tabRow.AddComponent<ToggleGroup>();
        const std::pair<UIStore::ShopTabTypes, float> layout[] = {
            {UIStore::ShopTabTypes::offer_packs, 0.0f},
            {UIStore::ShopTabTypes::get_hardCurrency, 400.0f},
            {UIStore::ShopTabTypes::free, 1500.0f},
        };
        // Each round adds one separator and one tab, so the same index in scrollSeparators,
        // shopTabs and tabs means the same section.
        for (const auto& [type, x] : layout) {
            GameObject& separator = harness->CreateGameObject("Separator", row.transform());
            Rect(separator, 10.0f).SetAnchoredPosition({x, 0.0f});
            store->scrollSeparators.emplace_back(separator.GetComponent<RectTransform>());
            GameObject& object = harness->CreateGameObject("Tab", tabRow.transform());
            object.AddComponent<RectTransform>();
            Toggle& toggle = object.AddComponent<Toggle>();
            toggle.SetGroup(&group);
            // Inactive for the same reason as the page: the tab must have its toggle, type and
            // badge before it first becomes active.
            object.SetActive(false);
            ShopTab& tab = object.AddComponent<ShopTab>();
            tab.toggle = toggle;
            tab.type = type;
            GameObject& badge = harness->CreateGameObject("Badge", object.transform());
            tab.warning = badge;
            object.SetActive(true);
            tabs.push_back(&tab);
            store->shopTabs.emplace_back(tab);
        }
        page.SetActive(true);
        harness.frames(1);
        InitializationController::PostCoppaServicesInitialized.Raise();   // the start-up is done
        // Registered last, so shown holds only the tabs reported during the test and nothing from
        // the set-up.
        UIStore::AnalyticsNewShopTabShown.Add(EventKey::Explicit(this),
                                             [this](UIStore::ShopTabTypes tab, UIStore::Placement) { shown.push_back(tab); });
    }
    // The row moves left as the store scrolls on, so positions run from 0 down to -1200; -400
    // brings the separator at 400 to the view's left edge.
    float ContentX() const { return content->anchoredPosition().x; }
    // Gives the index in layout order (0 offer_packs, 1 get_hardCurrency, 2 free) of the first tab
    // that is on, or -1 when none is.
    int Selected() const
    {
        for (std::size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i]->toggle->isOn()) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace

TEST_F(StoreTabs, ATabRequestJumpsToItsSeparatorWithinTheScrollRange)
{
    store->ScrollRepositionByTab(UIStore::ShopTabTypes::get_hardCurrency, true, UIStore::Placement::store_tabs);
    EXPECT_EQ(shown, std::vector<UIStore::ShopTabTypes>{UIStore::ShopTabTypes::get_hardCurrency});
    // The tab is reported within the call, but the scroll needs these frames before its position
    // can be checked.
    harness.frames(UIStore::kTabScrollFrames);
    EXPECT_FLOAT_EQ(ContentX(), -400.0f);
    EXPECT_EQ(Selected(), 1);
    EXPECT_FLOAT_EQ(ContentX(), -400.0f) << "selecting the tab's toggle does not move the scroll again";

    // The separator lies at 1,500 and the range is 2,000 - 800 = 1,200, so the position is held at
    // -1200.
    store->ScrollRepositionByTab(UIStore::ShopTabTypes::free, true, UIStore::Placement::store_tabs);
    harness.frames(UIStore::kTabScrollFrames);
    EXPECT_FLOAT_EQ(ContentX(), -1200.0f) << "the last tab stops at the end of the range";

    store->ScrollRepositionByTab(UIStore::ShopTabTypes::get_gold, true, UIStore::Placement::store_tabs);
    harness.frames(UIStore::kTabScrollFrames);
    EXPECT_FLOAT_EQ(ContentX(), -1200.0f) << "a type without a tab scrolls nowhere";
    // The request for get_gold moved nothing but was still reported, which makes three.
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(StoreTabs, ATappedTabGlidesThereAndIgnoresTheScrollUntilTheJumpEnds)
{
    // Turning the toggle on is what a tap does; it starts the jump without a call to
    // ScrollRepositionByTab.
    tabs[1]->toggle->SetIsOn(true);
    EXPECT_TRUE(store->animatingReposition);
    // Outside a jump a position of 1.0 would select the last tab, as the scrolling test shows.
    store->ShopScrollMoved({1.0f, 0.0f});
    EXPECT_EQ(Selected(), 1) << "user scrolling is ignored during the jump";
    // The extra 0.05 s makes sure the glide has ended. The content is then in place, but scrolling
    // stays ignored until the hold time has passed as well.
    harness.seconds(UIStore::kJumpSeconds + 0.05);
    EXPECT_FLOAT_EQ(ContentX(), -400.0f);
    EXPECT_TRUE(store->animatingReposition);
    harness.seconds(UIStore::kJumpHoldSeconds);
    EXPECT_FALSE(store->animatingReposition);
}

TEST_F(StoreTabs, ScrollingSelectsTheTabPassedAndStepsBackOnlyBelowTheTabBefore)
{
    // With thresholds 0, 1/3 and 1: 0.4 passes 1/3 and selects tab 1, and 1.0 selects tab 2. 0.5
    // is below tab 2's threshold but not below tab 1's, so tab 2 stays; 0.3 is below 1/3 and steps
    // back by one, to tab 1 and not to tab 0.
    const struct { float x; int selected; } steps[] = {{0.4f, 1}, {1.0f, 2}, {0.5f, 2}, {0.3f, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.x);
        // Calls the scroll handler directly, so the content stays at 0 unless the selection itself
        // starts a jump, which it must not.
        store->ShopScrollMoved({step.x, 0.0f});
        EXPECT_EQ(Selected(), step.selected);
        EXPECT_FLOAT_EQ(ContentX(), 0.0f) << "a selection by the scroll does not move it";
    }
}

TEST_F(StoreTabs, ABadgeIsDecidedOnceAndSelectingTheTabClearsItForGood)
{
    ShopTab& tab = *tabs[2];
    // The key is the name of the tab's type. 0 means not decided yet, 1 a badge to show and -1 a
    // badge cleared by a visit.
    prefs.SetInt("free", 0);
    tab.firstTimeWarning = true;
    tab.UpdateWarningTab();
    EXPECT_TRUE(tab.warning->activeSelf());
    EXPECT_EQ(prefs.GetInt("free", 0), 1);
    // The stored value is 1 by now, so this choice is no longer consulted and the badge stays.
    tab.firstTimeWarning = false;
    tab.UpdateWarningTab();
    EXPECT_TRUE(tab.warning->activeSelf()) << "the first-run choice matters only while nothing is stored";

    tab.toggle->SetIsOn(true);
    EXPECT_FALSE(tab.warning->activeSelf());
    // Storing -1 and not 0 keeps the tab from reading as undecided, which would let
    // firstTimeWarning bring the badge back.
    EXPECT_EQ(prefs.GetInt("free", 0), -1);
}

// Content no wider than the view has no scroll range: every threshold is 0, never NaN.
TEST_F(StoreTabs, ContentAsWideAsTheViewGivesEveryTabTheThresholdZero)
{
    // The range becomes 800 - 800 = 0, so dividing the first separator's 0 by it would give NaN
    // and the others infinity.
    content->SetSizeDelta({800.0f, 100.0f});
    store->RecalculateMaxScrollPosition();
    for (const ShopTab* tab : tabs) EXPECT_EQ(tab->perc, 0.0f);
}

// Opened over a drive, the store pauses it; opened again while paused it leaves the state to resume to alone.
TEST_F(StoreTabs, OpeningTheStoreOverADrivePausesIt)
{
    ActionPhaseLogic& driving = harness.Spawn<ActionPhaseLogic>();
    ASSERT_EQ(driving.gameState, ActionPhaseLogic::GameState::PlayMode);
    // The callback does nothing, as only the effect on the drive matters here.
    store->ConfigureScreen([](NavScreen*, const std::vector<Ref<NavTopBar>>&) {});
    EXPECT_EQ(driving.gameState, ActionPhaseLogic::GameState::Paused);
    store->ConfigureScreen([](NavScreen*, const std::vector<Ref<NavTopBar>>&) {});
    // Had the second opening stored the current state again, this would be Paused and closing the
    // store could not return to the drive.
    EXPECT_EQ(driving.lastGameState, ActionPhaseLogic::GameState::PlayMode);
}
