// The time-limited car-pack offer: the player's stored order and the pack of the day.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "GameHarness.h"
#include "customization/workshop/UIWorkshopNew.h"
#include "frame/InternetTimeUtility.h"
#include "frame/TimeManagerImpl.h"
#include "monetization/store/InAppsManager.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerBundlesData.h"
#include "playerdata/ManagerCarInfo.h"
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

namespace {
// A hard-currency pack of car_006 with a skin of its own and a skin of car_009, whose car is owned already.
struct PackPurchase : BundlesRun {
    PackPurchase()
    {
        cars = &game->CreateGameObject("ManagerCarInfo").AddComponent<ManagerCarInfo>();
        for (CarID id : {CarID::car_006, CarID::car_009}) {
            auto& car = cars->carInfoList.emplace_back(std::make_unique<CarInfo>(id, "Car"));
            car->carPersistentData = &carRecords.emplace_back();
        }
        carRecords.back().SetOwned(true);
        pack.strBundleID = "bundle_greenlight";
        pack.strItems = {"Car_006", "Car_006_Skin_06", "Car_009_Skin_05"};
        pack.strPriceType = "currency";
        pack.standardDiscountedPrice = 180;
        ManagerBundlesData::OnBundlePurchased.Add(EventKey::Explicit(this),
                                                  [this](bool success, BundleID id) { answers.emplace_back(success, id); });
        UIWorkshopNew::PurchaseDone.Add(EventKey::Explicit(this),
                                        [this](Customization::PurchaseItem item) { skinsAnnounced.push_back(item.itemID); });
    }
    ~PackPurchase() override
    {
        ManagerBundlesData::OnBundlePurchased.Remove(EventKey::Explicit(this));
        UIWorkshopNew::PurchaseDone.Remove(EventKey::Explicit(this));
    }
    const CarInfo_DAO& Record(int index) const { return carRecords[static_cast<std::size_t>(index)]; }

    ManagerCarInfo* cars = nullptr;
    std::deque<CarInfo_DAO> carRecords;
    CarBundle pack;
    std::vector<std::pair<bool, BundleID>> answers;
    std::vector<std::string> skinsAnnounced;
};
}  // namespace

// Paid with hard currency: the missing car waits to be claimed (reason bundle), the owned one stays as it is,
// both skins are recorded and announced to the workshop, and the purchase is announced once.
TEST_F(PackPurchase, AHardCurrencyPackIsPaidAndGrantedAtOnce)
{
    carRecords[0].SetPurchasedSkins({"Car_006_Skin_06"});
    EXPECT_TRUE(pack.IsAnyItemOwnedInBundle()) << "the first entry, car_006's skin, is had";
    EXPECT_FALSE(pack.GetBundleOwned());
    carRecords[0].SetPurchasedSkins({});
    EXPECT_FALSE(pack.IsAnyItemOwnedInBundle());
    record.SetTotalHardCurrency(200);
    bundles.PurchaseBundle(pack, true);   // the limited offer costs the standard price all the same
    EXPECT_EQ(record.totalHardCurrency(), 20);
    EXPECT_TRUE(Record(0).readyToClaim());
    EXPECT_EQ(Record(0).unlockReason, CarInfo_DAO::UnlockReason::bundle);
    EXPECT_FALSE(Record(1).readyToClaim()) << "an owned car is not granted again";
    EXPECT_EQ(Record(0).purchasedSkins(), std::vector<std::string>{"Car_006_Skin_06"});
    EXPECT_EQ(Record(1).purchasedSkins(), std::vector<std::string>{"Car_009_Skin_05"});
    EXPECT_EQ(record.megaSkinBoughtCount(), 2);
    EXPECT_EQ(skinsAnnounced, (std::vector<std::string>{"Car_006_Skin_06", "Car_009_Skin_05"}));
    EXPECT_EQ(answers, (std::vector<std::pair<bool, BundleID>>{{true, BundleID::bundle_greenlight}}));
    EXPECT_EQ(ManagerBundlesData::GetCarsCountInBundle(pack), 2);
    EXPECT_EQ(ManagerBundlesData::GetSkinsCountInBundle(pack), 2);
    EXPECT_TRUE(pack.GetBundleOwned());
}

TEST_F(PackPurchase, ShortOfHardCurrencyNothingIsSpentOrGranted)
{
    record.SetTotalHardCurrency(179);
    bundles.PurchaseBundle(pack, false);
    EXPECT_EQ(record.totalHardCurrency(), 179);
    EXPECT_FALSE(Record(0).readyToClaim());
    EXPECT_TRUE(Record(0).purchasedSkins().empty());
    EXPECT_EQ(answers, (std::vector<std::pair<bool, BundleID>>{{false, BundleID::bundle_greenlight}}));
}

// A grant made while the game is paused is announced on the first frame after the pause; a pack without a price
// type buys nothing, nor does one sold either way, which no card can price.
TEST_F(PackPurchase, APausedGrantIsAnnouncedAfterThePauseAndAnUnsupportedTypeBuysNothing)
{
    record.SetTotalHardCurrency(200);
    bundles.ApplicationPause();
    bundles.PurchaseBundle(pack, false);
    game.frames(2);
    EXPECT_TRUE(Record(0).readyToClaim());
    EXPECT_TRUE(answers.empty());
    bundles.ApplicationResume();
    game.frames(1);
    EXPECT_EQ(answers.size(), 1u);
    game.frames(2);
    EXPECT_EQ(answers.size(), 1u);

    CarBundle unpriced;
    unpriced.strBundleID = pack.strBundleID;
    unpriced.strItems = pack.strItems;
    unpriced.strPriceType = "none";
    unpriced.standardDiscountedPrice = 10;
    carRecords[0].SetReadyToClaim(false);
    bundles.PurchaseBundle(unpriced, false);
    EXPECT_EQ(record.totalHardCurrency(), 20);
    EXPECT_FALSE(Record(0).readyToClaim());
    EXPECT_EQ(answers.size(), 1u);

    CarBundle either;
    either.strBundleID = pack.strBundleID;
    either.strItems = pack.strItems;
    either.strPriceType = "currency_or_iap";
    either.standardDiscountedPrice = 10;
    bundles.PurchaseBundle(either, false);
    game.frames(1);
    EXPECT_EQ(record.totalHardCurrency(), 20) << "a pack no card can price is not charged";
    EXPECT_FALSE(Record(0).readyToClaim());
    EXPECT_EQ(answers.size(), 1u);
}

// While a store pack waits for the store, a purchase of another product grants nothing and the pack keeps
// waiting; its own product grants it once; a pack id without products has no store item.
TEST_F(PackPurchase, OnlyThePacksOwnProductGrantsAStorePack)
{
    game->CreateGameObject("InAppsManager").AddComponent<InAppsManager>();
    pack.strPriceType = "iap";
    bundles.PurchaseBundle(pack, true);
    InAppsManager::PurchaseDone.Raise(StoreItem::minipack, true);
    EXPECT_FALSE(Record(0).readyToClaim());
    EXPECT_TRUE(answers.empty());
    InAppsManager::PurchaseDone.Raise(StoreItem::bundle_greenlight_limited, true);
    InAppsManager::PurchaseDone.Raise(StoreItem::bundle_greenlight_limited, true);
    EXPECT_TRUE(Record(0).readyToClaim());
    EXPECT_EQ(record.megaSkinBoughtCount(), 2);
    EXPECT_EQ(answers, (std::vector<std::pair<bool, BundleID>>{{true, BundleID::bundle_greenlight}}));

    CarBundle extra;
    extra.strBundleID = "bundle_extra";
    EXPECT_EQ(extra.GetStoreItem(true, true), std::nullopt);
    EXPECT_EQ(extra.GetInApp(false, false), nullptr);
    EXPECT_EQ(extra.GetFormattedIAPPrice(true, false), "");
}
