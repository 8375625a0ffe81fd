// The time-limited car-pack offer: the player's stored order and the pack of the day.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "frame/InternetTimeUtility.h"
#include "frame/TimeManagerImpl.h"
#include "playerdata/ManagerBundlesData.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
struct BundlesRun : testing::Test {
    BundlesRun()
    {
        ManagerPlayerData& players = game->CreateGameObject("ManagerPlayerData").AddComponent<ManagerPlayerData>();
        players.profilePlayerInfo->playerPersistentData = &record;
        GameObject& clockObject = game->CreateGameObject("TimeManager");
        utility = &clockObject.AddComponent<InternetTimeUtility>();
        clockObject.AddComponent<TimeManagerImpl>().internetTimeUtiliy = utility;
    }
    ~BundlesRun() override
    {
        if (ManagerPlayerData* players = ManagerPlayerData::instance()) players->profilePlayerInfo->playerPersistentData = nullptr;
    }
    GameHarness game;
    PlayerInfo_DAO record;
    InternetTimeUtility* utility = nullptr;
    ManagerBundlesData& bundles = game->CreateGameObject("ManagerBundlesData").AddComponent<ManagerBundlesData>();
};
}  // namespace

TEST_F(BundlesRun, TheStoredOrderGivesThePackOfTheDayAndTheAnalyticsOrder)
{
    record.SetBundleOffersOrder(std::vector<int>{3, 2, 4});
    utility->timeFromInternet = DateTime(2026, 5, 14, 10, 0, 0);   // index 14 % 3 = 2
    EXPECT_EQ(bundles.GetTLOPack(), BundleID::bundle_offroadoverland);
    EXPECT_EQ(bundles.GetOrderForAnalytics(), (std::vector<int>{2, 4, 3}));
    EXPECT_TRUE(bundles.GetDifferentBundle());
    EXPECT_FALSE(bundles.GetDifferentBundle()) << "the same day is announced once";
}

TEST_F(BundlesRun, AFreshProfileDrawsTheThreePacksOnceAndKeepsThem)
{
    const std::vector<BundleID> first = bundles.GetTLOPOrder();
    std::vector<BundleID> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<BundleID>{BundleID::bundle_racingheroes, BundleID::bundle_pursuitmadness,
                                             BundleID::bundle_offroadoverland}));
    EXPECT_EQ(bundles.GetTLOPOrder(), first);
    ASSERT_TRUE(record.bundleOffersOrder());
    EXPECT_EQ(record.bundleOffersOrder()->size(), 3u);
}
