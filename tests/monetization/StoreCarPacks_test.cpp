// The store's car-pack row: what each card shows for its pack's price type, the pack of the day at the front with
// its offer, and the cards that hide for an owned, unknown or bought pack.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "GameHarness.h"
#include "frame/GameHost.h"
#include "frame/InternetTimeUtility.h"
#include "frame/LocalizationManager.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManagerImpl.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/store/ShopBlockCarPacks.h"
#include "monetization/store/UIBundleBuyButton.h"
#include "monetization/store/UIBundleScreen.h"
#include "monetization/store/UIStore.h"
#include "monetization/store/UIStoreCarPack.h"
#include "platform/ui_widgets.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/localisation.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/ui_text.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerBundlesData.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "platform/support/temp_folder.h"

namespace {
CarBundle StoreCarPacksPack(const char* id, const char* items, const char* priceType)
{
    CarBundle pack;
    pack.strBundleID = id;
    pack.strItems = {items};
    pack.strPriceType = priceType;
    pack.basePrice = 1200;
    pack.standardDiscountedPrice = 900;
    pack.standardDiscountPercentage = 25;
    pack.limitedDiscountPercentage = 40;
    return pack;
}

// Three configured packs (greenlight sold for gems, racingheroes for either, pursuitmadness of an owned car) and
// a row of four cards, the last for a pack the configuration lacks; the stored order makes racingheroes the pack of
// the day (no internet time: index 0).
struct StoreCarPacks : testing::Test {
    StoreCarPacks()
    {
        ManagerPlayerData& players = game->CreateGameObject("ManagerPlayerData").AddComponent<ManagerPlayerData>();
        players.profilePlayerInfo->playerPersistentData = &record;
        ManagerCarInfo& cars = game->CreateGameObject("ManagerCarInfo").AddComponent<ManagerCarInfo>();
        for (CarID id : {CarID::car_006, CarID::car_009}) {
            auto& car = cars.carInfoList.emplace_back(std::make_unique<CarInfo>(id, "Car"));
            car->carPersistentData = &carRecords.emplace_back();
        }
        carRecords.back().SetOwned(true);
        config.inGameData = std::make_shared<RemoteData>();
        config.inGameData->abtest_car_bundles.car_bundles = {
            StoreCarPacksPack("bundle_greenlight", "Car_006", "currency"),
            StoreCarPacksPack("bundle_racingheroes", "Car_006", "currency_or_iap"),
            StoreCarPacksPack("bundle_pursuitmadness", "Car_009", "iap")};
        record.SetBundleOffersOrder(std::vector<int>{2, 3, 4});
        GameObject& object = game->CreateGameObject("CarPackRow");
        object.AddComponent<RectTransform>();
        row = &object.AddComponent<ShopBlockCarPacks>();
        for (BundleID id : {BundleID::bundle_greenlight, BundleID::bundle_racingheroes, BundleID::bundle_pursuitmadness,
                            BundleID::bundle_spiritoffreedom}) {
            row->carPacks.emplace_back(Card(object, id));
        }
    }
    ~StoreCarPacks() override
    {
        if (ManagerPlayerData* players = ManagerPlayerData::instance()) players->profilePlayerInfo->playerPersistentData = nullptr;
    }
    UIStoreCarPack& Card(GameObject& parent, BundleID id)
    {
        GameObject& object = game->CreateGameObject("Card", parent.transform());
        object.AddComponent<RectTransform>();
        UIStoreCarPack& card = object.AddComponent<UIStoreCarPack>();
        card.currentBundleID = id;
        card.lbPrize = Label(object);
        card.lbOldPrize = Label(object);
        card.lbDisscount = Label(object);
        card.lbOffer = Label(object);
        card.lbCarsIncluded = Label(object);
        card.lbTimmer = Label(object);
        GameObject& limited = game->CreateGameObject("TimeLimited", object.transform());
        card.timeLimitedItems = {Ref<GameObject>(limited)};
        return card;
    }
    Text& Label(GameObject& card)
    {
        GameObject& object = game->CreateGameObject("Label", card.transform());
        object.AddComponent<RectTransform>();
        return object.AddComponent<Text>();
    }
    UIStoreCarPack& At(std::size_t k) { return *row->carPacks[k]; }
    static bool Shown(const UIStoreCarPack& card) { return card.gameObject().activeSelf(); }
    static bool Limited(const UIStoreCarPack& card) { return card.timeLimitedItems.front()->activeSelf(); }

    GameHarness game;
    PlayerInfo_DAO record;
    std::deque<CarInfo_DAO> carRecords;
    RemoteConfig& config = game->CreateGameObject("RemoteConfig").AddComponent<RemoteConfig>();
    ManagerBundlesData& bundles = game->CreateGameObject("ManagerBundlesData").AddComponent<ManagerBundlesData>();
    ShopBlockCarPacks* row = nullptr;
};
}  // namespace

// An owned pack and one the configuration lacks hide their cards; the pack of the day moves to the front with its
// offer shown; a gem pack shows its discounted and old price; one sold either way keeps its price labels and says
// why, while still listing what it holds.
TEST_F(StoreCarPacks, EachCardFollowsItsPackAndThePackOfTheDayLeads)
{
    row->Init();
    EXPECT_FALSE(Shown(At(2))) << "every item of the pack is owned";
    EXPECT_FALSE(Shown(At(3))) << "the configuration has no such pack";
    ASSERT_TRUE(Shown(At(0)) && Shown(At(1)));
    EXPECT_EQ(At(1).transform().GetSiblingIndex(), 0) << "the pack of the day goes first";
    EXPECT_TRUE(At(1).IsPackOfDay());
    EXPECT_TRUE(Limited(At(1)));
    EXPECT_FALSE(Limited(At(0)));
    EXPECT_EQ(At(0).lbPrize->text(), "900");
    EXPECT_EQ(At(0).lbOldPrize->text(), std::string(UIStoreCarPack::kOldPricePrefix) + "1,200");
    EXPECT_EQ(At(1).lbPrize->text(), "") << "a pack sold either way has no price of its own";
    EXPECT_TRUE(game->log().Contains("Error: unsupported bundle price type"));
    EXPECT_FALSE(At(1).lbCarsIncluded->text().empty());
}

// At 23:59:30 on the internet clock (the 15th: the stored order's first pack is the pack of the day) its card shows
// the 30 s left of the local day.
TEST_F(StoreCarPacks, ThePackOfTheDayCountsDownTheRestOfTheLocalDay)
{
    TempFolder tables;
    ASSERT_TRUE(Files::WriteAllText(tables.path() + "/en-US.json", R"({"name": "English", "texts": {
        "str_tle_endsin": "Ends in", "str_timer_hours_minutes_seconds": "{0:00}:{1:00}:{2:00}"}})"));
    LocalisationPackage texts{tables.path(), "en_US", game->log()};
    GameHostParts parts = GameHost::parts();
    parts.localisation = &texts;
    GameHostScope host{parts};
    game->CreateGameObject("LocalizationManager").AddComponent<LocalizationManager>();
    InternetTimeUtility& internet = game->CreateGameObject("Internet").AddComponent<InternetTimeUtility>();
    game->CreateGameObject("Clock").AddComponent<TimeManagerImpl>().internetTimeUtiliy = internet;
    internet.currentInternetState = true;
    internet.timeToCheckInternet = 1.0e9f;
    internet.timeFromInternet = DateTime(2026, 5, 15, 23, 59, 30);
    internet.timeWhenTimeUpdated = static_cast<float>(game->time().realtimeSinceStartup());
    row->Init();
    const UIStoreCarPack* packOfDay = nullptr;
    for (std::size_t k = 0; k < row->carPacks.size(); ++k)
        if (Shown(At(k)) && At(k).IsPackOfDay()) packOfDay = &At(k);
    ASSERT_NE(packOfDay, nullptr);
    EXPECT_EQ(packOfDay->lbTimmer->text(), "Ends in 00:00:30");
}

// The store's badge for the car packs comes once a day: asked again the same day it is off.
TEST_F(StoreCarPacks, TheStoreFlagsTheCarPacksOncePerOfferDay)
{
    GameObject& object = game->CreateGameObject("UIStore");
    object.SetActive(false);
    UIStore& store = object.AddComponent<UIStore>();
    record.SetLastBundleWarning(2);   // the offer of another day was flagged
    EXPECT_TRUE(store.GetAnyWarningEnabled());
    EXPECT_FALSE(store.GetAnyWarningEnabled());
    EXPECT_EQ(record.lastBundleWarning(), 0) << "today's offer (no internet time: day 0) is the one flagged";
}

// A bought pack hides its card for good; a failed purchase or another pack's leaves the card as it is.
TEST_F(StoreCarPacks, ABoughtPackHidesItsCard)
{
    row->Init();
    ManagerBundlesData::OnBundlePurchased(false, BundleID::bundle_greenlight);
    ManagerBundlesData::OnBundlePurchased(true, BundleID::bundle_racingheroes);
    EXPECT_TRUE(Shown(At(0)));
    EXPECT_FALSE(Shown(At(1)));
    ManagerBundlesData::OnBundlePurchased(true, BundleID::bundle_greenlight);
    EXPECT_FALSE(Shown(At(0)));
    row->Init();
    EXPECT_FALSE(Shown(At(0))) << "the next set-up leaves it hidden";
}

// The offer popup pages through the packs still for sale, wrapping and skipping a pack whose first item is had;
// the limited-offer strip and the limited product belong to the pack of the day; with one pack left the arrows
// hide and paging finds nothing.
TEST_F(StoreCarPacks, TheOfferPopupPagesThroughThePacksStillForSale)
{
    GameObject& object = game->CreateGameObject("UIBundleScreen");
    object.AddComponent<RectTransform>();
    UIBundleScreen& popup = object.AddComponent<UIBundleScreen>();
    const auto child = [&](const char* name) -> GameObject& {
        GameObject& made = game->CreateGameObject(name, object.transform());
        made.AddComponent<RectTransform>();
        return made;
    };
    popup.btnLeft = child("Left").AddComponent<Button>();
    popup.btnRight = child("Right").AddComponent<Button>();
    popup.containerTLO = child("Limited");
    popup.btnBuy = child("Buy").AddComponent<UIBundleBuyButton>();
    popup.lbPackOfferValue = child("Offer").AddComponent<Text>();
    for (const char* name : {"Title1", "Title2", "Title3"}) popup.lbPackTitles.emplace_back(child(name));

    popup.SetCurrentBundle(BundleID::bundle_greenlight);
    EXPECT_EQ(popup.GetEligibleBundles(), 2);
    EXPECT_TRUE(popup.btnLeft->gameObject().activeSelf());
    EXPECT_FALSE(popup.containerTLO->activeSelf());
    EXPECT_FALSE(popup.btnBuy->isLimitedOffer);
    EXPECT_EQ(popup.lbPackOfferValue->text(), "<sprite=\"SpriteAtlas2\" index=3 color=#041119>900");
    EXPECT_TRUE(popup.lbPackTitles[0]->activeSelf());
    EXPECT_FALSE(popup.lbPackTitles[1]->activeSelf());
    EXPECT_EQ(popup.GetPreviousBundle().bundleID(), BundleID::bundle_racingheroes);
    popup.SelectNextBundle();
    EXPECT_EQ(popup.currentBundleID, BundleID::bundle_racingheroes);
    EXPECT_TRUE(popup.containerTLO->activeSelf()) << "the pack of the day";
    EXPECT_TRUE(popup.btnBuy->isLimitedOffer);
    popup.SelectNextBundle();
    EXPECT_EQ(popup.currentBundleID, BundleID::bundle_greenlight) << "wraps past the pack whose first car is had";

    config.inGameData->abtest_car_bundles.car_bundles.erase(config.inGameData->abtest_car_bundles.car_bundles.begin() + 1);
    popup.SetCurrentBundle(BundleID::bundle_greenlight);
    EXPECT_FALSE(popup.btnLeft->gameObject().activeSelf());
    EXPECT_FALSE(popup.btnRight->gameObject().activeSelf());
    EXPECT_EQ(popup.GetNextBundle().bundleID(), BundleID::bundle_none);
}

TEST(UIBundleBuyButton, EachPackReportsItsOwnProductId)
{
    using I = StoreAnalytics::IAP_IDs;
    const std::pair<const char*, I> cases[] = {{"bundle_offroadoverland", I::tlo_pack_offroad_overland},
                                               {"bundle_pursuitmadness", I::tlo_pack_pursuit_madness},
                                               {"bundle_greenlight", I::tlo_pack_racing_heroes}};
    for (const auto& [id, expected] : cases) {
        UIBundleBuyButton button;
        button.bundlesInfo = StoreCarPacksPack(id, "Car_006", "iap");
        EXPECT_EQ(button.GetIapIdFromCarBundle(), expected) << id;
    }
}
