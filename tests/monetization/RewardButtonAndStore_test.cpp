// A rewarded button plays at "r_" + its placement (r_generic without one), reports not-ready offline or without a
// video, and reports its reward once the video has paid; its screen is the one of its placement. A remote button
// labels and pays the remote reward and shows or hides by its sequences. The store records where a visit came
// from and marks itself seen for the top bar's badge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "frame/InternetTimeUtility.h"
#include "frame/ManagerAnalytics.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManagerImpl.h"
#include "monetization/TorvaneAds.h"
#include "frontend/menu/UIGameMode.h"
#include "monetization/UIRewardButtonCIG.h"
#include "monetization/UIRewardButtonRemote.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "monetization/UIStore.h"
#include "platform/rect_transform.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

using Placement = UIRewardButton::CurrencyRewardPlacement;

TEST(UIRewardButton, PlaysAtTheRewardedPlacementOfItsNameOrTheGenericOne)
{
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
        harness.Spawn<TimeManagerImpl>().internetTimeUtiliy = &internet;
        harness.frames(1);
        UIRewardButton::RewardedNotReady.Add(EventKey::Explicit(this), [this](Placement) { heard.push_back("not ready"); });
        UIRewardButton::RewardedEarned.Add(EventKey::Explicit(this), [this](Placement, UIRewardButton::RewardedType type,
                                                                            std::string value, int index) {
            heard.push_back("earned " + std::to_string(static_cast<int>(type)) + " " + value + " " + std::to_string(index));
        });
        button.value = 150;
    }
    void TearDown() override
    {
        UIRewardButton::RewardedNotReady.Clear();
        UIRewardButton::RewardedEarned.Clear();
    }
};
}  // namespace

TEST_F(RewardRun, OfflineOrWithoutAVideoThePressIsNotReady)
{
    network->Preload(AdFormat::Rewarded, "Common");
    button.ConsumeIncentivized();   // offline
    internet.currentInternetState = true;
    network->Destroy(AdFormat::Rewarded, "Common");
    button.ConsumeIncentivized();   // no video
    harness.frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"not ready", "not ready"}));
}

TEST_F(RewardRun, APaidVideoReportsTheButtonsBonusOnce)
{
    internet.currentInternetState = true;
    network->Preload(AdFormat::Rewarded, "Common");
    button.ConsumeIncentivized();
    EXPECT_TRUE(heard.empty()) << "the reward comes with the video, later";
    harness.frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"earned 1 150 -1"}));
    EXPECT_EQ(ads.lastPlacement(), Network_Analytic_Placement::r_currency_CIG);
}

TEST(UIStore, AVisitReportsItsPlacementAndTheStoreMarksItselfSeen)
{
    GameHarness harness;
    ManagerAnalytics::queuedEvents.clear();
    ZAV_ObscuredPrefs::SetBool(UIStore::kTopbarWarningKey, false, true);
    GameObject& page = harness->CreateGameObject("UIStore");
    page.AddComponent<RectTransform>();
    UIStore& store = page.AddComponent<UIStore>();
    int opened = 0;
    UIStore::StoreOpened.Add(EventKey::Explicit(&opened), [&opened] { ++opened; });
    std::vector<UIStore::ShopTabTypes> tabs;
    UIStore::AnalyticsNewShopTabShown.Add(EventKey::Explicit(&tabs),
                                         [&tabs](UIStore::ShopTabTypes tab, UIStore::Placement) { tabs.push_back(tab); });

    store.ScrollRepositionByTab(UIStore::ShopTabTypes::free, true, UIStore::Placement::hud_action_phase)
        ->SetPlacement(UIStore::Placement::hud_action_phase);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(tabs, std::vector<UIStore::ShopTabTypes>{UIStore::ShopTabTypes::free});
    ASSERT_EQ(ManagerAnalytics::queuedEvents.size(), 1u);
    EXPECT_EQ(ManagerAnalytics::queuedEvents[0].type, ManagerAnalytics::EventType::iap_shop_access);
    EXPECT_EQ(ManagerAnalytics::queuedEvents[0].parameters.at("placement"), "hud_action_phase");

    store.SetUp(nullptr);
    EXPECT_TRUE(ZAV_ObscuredPrefs::GetBool(UIStore::kTopbarWarningKey, true));
    UIStore::StoreOpened.Clear();
    UIStore::AnalyticsNewShopTabShown.Clear();
    ManagerAnalytics::queuedEvents.clear();
}

TEST(UIRewardButton, ItsScreenIsTheOneOfItsPlacementOrAnyForPlacementsWithoutOne)
{
    GameHarness harness;
    auto screen = [&harness]<class T>(const char* name) -> NavScreen& {
        GameObject& object = harness->CreateGameObject(name);
        object.AddComponent<RectTransform>();
        return object.AddComponent<T>();
    };
    NavScreen& store = screen.operator()<UIStore>("UIStore");
    NavScreen& modes = screen.operator()<UIGameMode>("UIGameMode");
    UIRewardButtonCIG& button = harness.Spawn<UIRewardButtonCIG>();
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

    void SetUp() override
    {
        RewardRun::SetUp();
        players.profilePlayerInfo->playerPersistentData = &record;
        config.inGameData = std::make_shared<RemoteData>();
        config.inGameData->remoteParams.currency_reward = 1500.7f;
        GameObject& object = harness->CreateGameObject("RemoteButton");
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
    void TearDown() override
    {
        players.profilePlayerInfo->playerPersistentData = nullptr;
        UIRewardButton::RewardButtonShowed.Clear();
        RewardRun::TearDown();
        RemoteConfig::ResetForNewRun();
        ManagerPlayerData::ResetForNewRun();
    }
};

}  // namespace

TEST_F(RemoteButton, LabelsTheRemoteRewardOnceTheConfigurationIsInitialisedAndPaysItWhole)
{
    EXPECT_EQ(amount->text(), "") << "no value before the configuration is initialised";
    config.SetInitialized(true);
    RemoteConfig::RemoteConfigInitialized.Raise();
    EXPECT_EQ(amount->text(), "1,500");
    config.inGameData->remoteParams.currency_reward = 150.7f;
    RemoteConfig::RemoteConfigReaded.Raise();   // a fetched set
    EXPECT_EQ(amount->text(), "150");

    internet.currentInternetState = true;
    network->Preload(AdFormat::Rewarded, "Common");
    remote->ConsumeIncentivized();
    harness.frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"earned 1 150.7 -1"}));
    EXPECT_EQ(record.totalSoftCurrency(), 150);
}

TEST_F(RemoteButton, ShowsAndHidesByItsSequencesAndReportsTheFirstShow)
{
    GameObject& out = harness->CreateGameObject("Out");
    ZavSequence& outSequence = out.AddComponent<ZavSequence>();

    remote->SetVisibility(true);
    remote->SetVisibility(true);
    EXPECT_EQ(showed, 1) << "only a show after a hide or a fresh screen reports";
    EXPECT_EQ(contents->alpha(), 1.0f);
    EXPECT_TRUE(contents->interactable() && contents->blocksRaycasts());

    remote->OutSequence = &outSequence;
    remote->SetVisibility(false);
    EXPECT_EQ(contents->alpha(), 1.0f) << "a hide with an out sequence waits for it";
    outSequence.OnSequenceComplete.Raise();   // the out sequence ends
    EXPECT_EQ(contents->alpha(), 0.0f);
    EXPECT_FALSE(contents->interactable() || contents->blocksRaycasts());

    remote->SetVisibility(true);
    EXPECT_EQ(showed, 2);
    remote->OutSequence = nullptr;
    remote->SetVisibility(false);
    EXPECT_EQ(contents->alpha(), 0.0f) << "without an out sequence a hide applies at once";
}
