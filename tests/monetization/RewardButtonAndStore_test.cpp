// A rewarded button plays at "r_" + its placement (r_generic without one), reports not-ready offline or without a
// video, and reports its reward once the video has paid; the store records where a visit came from and marks
// itself seen for the top bar's badge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "frame/InternetTimeUtility.h"
#include "frame/ManagerAnalytics.h"
#include "frame/TimeManagerImpl.h"
#include "monetization/TorvaneAds.h"
#include "monetization/UIRewardButtonCIG.h"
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
