// The video chain's timers and the video tokens: a period that ended while away carries the seconds part of
// its overrun, a fresh profile resets the chain at once, the countdowns keep their cadence, and every rewarded
// video that pays adds one token, whatever showed it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsRig.h"
#include "GameHarness.h"
#include "frame/InternetTimeUtility.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManagerImpl.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/ads.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "playerdata/EconomyManager.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
const DateTime kNow(2026, 5, 14, 10, 0, 0);

// A chain of three items of 60, 120 and 300 s in a period of one day; the internet clock reads kNow.
struct ChainRun : ::testing::Test {
    ChainRun()
    {
        ManagerPlayerData& players = harness->CreateGameObject("ManagerPlayerData").AddComponent<ManagerPlayerData>();
        players.profilePlayerInfo->playerPersistentData = &record;
        GameObject& clockObject = harness->CreateGameObject("TimeManager");
        utility = &clockObject.AddComponent<InternetTimeUtility>();
        clockObject.AddComponent<TimeManagerImpl>().internetTimeUtiliy = utility;
        RemoteConfig& config = harness.Spawn<RemoteConfig>();
        config.inGameData = std::make_shared<RemoteData>();
        config.inGameData->abtest_store.video_chain_01 = {86400, {{"soft_currency", 50, 60},
                                                                  {"soft_currency", 80, 120},
                                                                  {"hard_currency", 5, 300}}};
        EconomyManager::VideoChainReset.Add(EventKey::Explicit(this), [this] { ++resets; });
        EconomyManager::FullChainCountdown.Add(EventKey::Explicit(this), [this](TimeSpan left) { chain.push_back(left); });
        EconomyManager::ChainVideoRewardCountdown.Add(EventKey::Explicit(this),
                                                      [this](TimeSpan left) { item.push_back(left); });
    }
    ~ChainRun() override
    {
        EconomyManager::VideoChainReset.Remove(EventKey::Explicit(this));
        EconomyManager::FullChainCountdown.Remove(EventKey::Explicit(this));
        EconomyManager::ChainVideoRewardCountdown.Remove(EventKey::Explicit(this));
        EconomyManager::watchingVideoReward = EconomyManager::reseting = false;
        if (ManagerPlayerData* players = ManagerPlayerData::instance()) players->profilePlayerInfo->playerPersistentData = nullptr;
    }
    void InternetTime()
    {
        utility->timeFromInternet = kNow;
        utility->timeWhenTimeUpdated = static_cast<float>(harness->time().realtimeSinceStartup());
    }
    EconomyManager& Start()
    {
        EconomyManager& economy = harness.Spawn<EconomyManager>();
        economy.Initialize(nullptr);
        return economy;
    }
    static double Seconds(TimeSpan span) { return span.TotalSeconds(); }

    GameHarness harness;
    Prefs prefs{Files::Combine(harness.dataDir(), "prefs.json"), harness->log()};
    GameHostScope host{GameHostParts{.engine = &harness.engine(), .prefs = &prefs}};
    PlayerInfo_DAO record;
    InternetTimeUtility* utility = nullptr;
    int resets = 0;
    std::vector<TimeSpan> chain, item;
};
}  // namespace

// 3725 s past the end of a day's period: the seconds part, -5, shortens the next period to 86395 s from now.
// The first item countdown uses the second item's cooldown while no step is stored.
TEST_F(ChainRun, AnOverrunPeriodCarriesItsSecondsPartAndTheFirstCountdownUsesTheSecondItem)
{
    InternetTime();
    record.SetFullChainCooldown(kNow - TimeSpan::FromSeconds(86400 + 3725));
    record.SetVideoChainItemCooldown(kNow - TimeSpan::FromSeconds(100));
    EconomyManager::watchingVideoReward = true;   // a chain video on screen as the period ends
    EconomyManager& economy = Start();
    EXPECT_TRUE(EconomyManager::reseting) << "the store must not record that video's claim";
    EXPECT_TRUE(economy.initialized());
    ASSERT_FALSE(item.empty());
    EXPECT_NEAR(Seconds(item.front()), 20.0, 0.5) << "120 s of the second item, 100 s gone";
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(prefs.GetInt(EconomyManager::kChainIndexKey, 1), 0);
    EXPECT_NEAR(Seconds(record.fullChainCooldown() - kNow), 0.0, 0.5);
    ASSERT_FALSE(chain.empty());
    EXPECT_NEAR(Seconds(chain.back()), 86395.0, 0.5);
}

// No saved period: the first start resets the chain at once and a whole period starts from now. Then the period
// countdown speaks every frame and the item countdown every second, until its time is over.
TEST_F(ChainRun, AFreshProfileResetsAtTheFirstStartAndTheCountdownsKeepTheirCadence)
{
    InternetTime();
    EconomyManager& economy = Start();
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(economy.IsChainCountdownRunning());
    EXPECT_EQ(prefs.GetInt(EconomyManager::kChainIndexKey, 1), 0);
    ASSERT_FALSE(chain.empty());
    EXPECT_NEAR(Seconds(chain.back()), 86400.0, 0.5);

    chain.clear();
    item.clear();
    economy.RestartVideoRewardedCooldown();   // step 0: the first item's 60 s
    harness.frames(30);
    EXPECT_EQ(chain.size(), 30u);
    EXPECT_EQ(item.size(), 1u) << "half a second: only the count at the start";
    harness.seconds(70.0);
    ASSERT_GE(item.size(), 60u);
    EXPECT_LE(item.size(), 63u);
    EXPECT_LT(item.back(), TimeSpan::Zero());
    EXPECT_EQ(item[item.size() - 2], item.back()) << "the last count is told twice";
    EXPECT_FALSE(economy.IsItemCountdownRunning());
    EXPECT_EQ(resets, 1);

    prefs.SetInt(EconomyManager::kChainIndexKey, 3);
    economy.RestartVideoRewardedCooldown();
    EXPECT_FALSE(economy.IsItemCountdownRunning()) << "past the last item";
}

// The timers wait for the internet time; the token comes from every rewarded video that pays.
TEST_F(ChainRun, TheTimersWaitForInternetTimeAndEveryPaidVideoAddsOneToken)
{
    const std::unique_ptr<LocalAdsNetwork> network = MakeLocalAdsNetwork(harness->mainThread(), harness->log());
    const GameHostScope withAds{GameHostParts{.engine = &harness.engine(), .prefs = &prefs, .ads = network.get()}};
    Refactor::TorvaneAds& ads = AdsRig::Start(harness);
    harness.frames(1);
    EconomyManager& economy = Start();
    EXPECT_EQ(resets, 0);
    EXPECT_FALSE(economy.IsChainCountdownRunning());
    InternetTime();
    InternetTimeUtility::InternetTimeIsReady.Raise();
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(economy.IsChainCountdownRunning());

    std::vector<std::string> earned;
    PlayerInfo::CurrencyEarned.Add(EventKey::Explicit(&earned), [&earned](int amount, PlayerInfo::CurrencyInputSource from,
                                                                          std::string currency) {
        earned.push_back(std::to_string(amount) + " " + std::string(EnumName(from).value_or("?")) + " " + currency);
    });
    int paid = 0;
    for (Network_Analytic_Placement where : {Network_Analytic_Placement::r_video_chain, Network_Analytic_Placement::NONE}) {
        AdsRig::Fill(harness, *network, ads, AdOrchestrator::AdType::rewarded, 0);
        ads.ShowRewarded(VRController::RewardedAdUnit::Common, where, [&paid](const AdReward&) { ++paid; }, nullptr);
        harness.seconds(3.0);
    }
    PlayerInfo::CurrencyEarned.Remove(EventKey::Explicit(&earned));
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(record.totalVideoCoins(), 2);
    EXPECT_EQ(earned, (std::vector<std::string>(2, "1 video_reward videoTokens")));
}
