// The local default texts shipped in assets/remote_config: every one is read without a single problem, and
// together they describe a playable catalogue whose parts refer to each other consistently.
#include <gtest/gtest.h>

#include <set>

#include "QuietLog.h"
#include "frame/remote_config/LocalDefaultTexts.h"
#include "frame/remote_config/LocalDefaultsReader.h"
#include "frame/remote_config/RemoteDataKeys.h"
#include "monetization/store/InAppStarterPack.h"
#include "playerdata/CarConfig.h"
#include "playerdata/DailyRewardInfo.h"

namespace {
// The shipped texts are read once for the whole suite and kept behind static pointers, so the
// tests share one result. A test that changed the data would change it for those that run after
// it.
struct LocalDefaults : ::testing::Test {
    // The order matters: the reader takes the loaded texts, and the log entries are copied out
    // last because the log itself ends with this function.
    static void SetUpTestSuite()
    {
        texts = new LocalDefaultTextsLoad(LoadLocalDefaultTexts(TORVANE_ASSETS_DIR));
        QuietLog log;
        read = new LocalDefaultsRead(ReadLocalDefaults(texts->jsons, log));
        logLines = new std::vector<LogEntry>(log.Recent());
    }
    static void TearDownTestSuite()
    {
        delete texts;
        delete read;
        delete logLines;
    }
    // Dereferences both pointers unchecked, so it may be called only between suite setup and
    // teardown, and only when the reader has produced data.
    static const RemoteData& data() { return *read->data; }
    static inline LocalDefaultTextsLoad* texts = nullptr;
    static inline LocalDefaultsRead* read = nullptr;
    static inline std::vector<LogEntry>* logLines = nullptr;
};
}  // namespace

TEST_F(LocalDefaults, EveryTextIsThereAndReadsWithoutAProblem)
{
    // The streamed front() is evaluated only when the expectation fails, so it never runs on an
    // empty list.
    EXPECT_TRUE(texts->errors.empty()) << texts->errors.front();
    EXPECT_EQ(texts->jsons.size(), kRemoteDataKeys.size());
    // One failure per problem lets a single run list them all; an empty list adds none.
    for (const RemoteReadProblem& problem : read->problems) ADD_FAILURE() << problem.key << ": " << problem.error;
    for (const LogEntry& line : *logLines) ADD_FAILURE() << "logged while reading: " << line.message;
}

TEST_F(LocalDefaults, EveryTextKnowsEachOfItsKeys)
{
    // A key the data class does not know is ignored silently; here it would be a typo that loses a value.
    struct Known { std::string_view name; std::size_t keys; };
    const RemoteData& d = data();
    // Generic because the four objects have different classes. The expected number comes from the
    // class, so a field added there must also be added to the shipped text.
    const auto count = [](const auto& object) { return SerializedFieldCount(object); };
    const Known expected[] = {
        {"remote_params", count(d.remoteParams)}, {"abtest_store", count(d.abtest_store)},
        {"abtest_garage_config", count(d.abtest_garage_config)}, {"abtest_missions_economy", count(d.abtest_missions_economy)},
    };
    for (const Known& k : expected) {
        const JsonParse parsed = JsonValue::Parse(texts->jsons.at(std::string(k.name)));
        ASSERT_TRUE(parsed.value);
        // Only top-level keys are counted; rows nested inside an array do not change the number.
        EXPECT_EQ(parsed.value->AsObject().size(), k.keys) << k.name;
    }
}

TEST_F(LocalDefaults, TheGarageIsARealisticCatalogue)
{
    const ABTest_garage_config& garage = data().abtest_garage_config;
    EXPECT_EQ(garage.GetFirstCar(), CarID::car_001);
    std::set<CarID> ids;
    int priced = 0;
    for (const auto& car : garage.garageConfig) {
        // Uniqueness is tested before inactive rows are skipped, so an inactive car may not share
        // an id with an active one either.
        EXPECT_TRUE(ids.insert(car->car_id).second) << "one row per car";
        if (!car->isActive) continue;
        // A car without the requirement answers -1, so "above 0" rejects both a missing price and
        // a price of zero.
        const bool hasPrice = car->GetCurrencyToUnlock(RequirementType::currency) > 0 ||
                              car->GetCurrencyToUnlock(RequirementType::hardCurrency) > 0;
        // Adds 1 for an active car with either price; a car with both still counts once.
        priced += hasPrice;
        EXPECT_TRUE(hasPrice || car->setToOwned) << "an active car can be bought or is owned: " << static_cast<int>(car->car_id);
        for (ChallengeID challenge : car->challenge_list) EXPECT_TRUE(data().abtest_challenges.GetChallenge(challenge) ||
                                                                      challenge == ChallengeID::none);
    }
    EXPECT_GE(priced, 12);
    EXPECT_EQ(garage.garageConfig.front()->car_id, CarID::car_000) << "the placeholder keeps a price row";
    EXPECT_FALSE(garage.garageConfig.front()->isActive);
    // The second argument is the set that answers when the first has no tiers at all. Passing the
    // garage itself means that the tier must come from its own rows.
    EXPECT_EQ(garage.GetTier(3, garage).priceType, "hard");
}

// A workshop item of a tier offers a coin button when its type sells for coins and a gem button when it sells for
// gems; each button's price must be there, or a locked item would be offered for nothing.
TEST_F(LocalDefaults, EveryPriceTierCarriesThePriceOfEachCurrencyItSellsFor)
{
    using P = TierData::PriceType;
    QuietLog log;
    for (const TierData& tier : data().abtest_garage_config.tiers) {
        SCOPED_TRACE(tier.tierName);
        const P type = tier.GetPriceType(log);
        // The type currency_or_hard appears in both conditions, so such a tier needs price1 and
        // price2, while currency_or_video needs price1 alone.
        if (type == P::currency || type == P::currency_or_video || type == P::currency_or_hard) EXPECT_GT(tier.price1, 0);
        if (type == P::hard || type == P::currency_or_hard) EXPECT_GT(tier.price2, 0);
    }
}

TEST_F(LocalDefaults, PacksProductsRewardsAndScreensReferToThingsThatExist)
{
    const RemoteData& d = data();
    std::set<CarID> cars;
    // Inactive cars are collected too: the checks below ask whether a car exists, not whether it
    // is on offer.
    for (const auto& car : d.abtest_garage_config.garageConfig) cars.insert(car->car_id);

    // The exact sizes in this test are pinned on purpose to the shipped texts; adding or removing
    // a row there means changing the number here.
    ASSERT_EQ(d.abtest_car_bundles.car_bundles.size(), 5u);
    for (const CarBundle& pack : d.abtest_car_bundles.car_bundles) {
        EXPECT_NE(pack.bundleID(), BundleID::bundle_none) << pack.strBundleID;
        EXPECT_NE(pack.priceType(), BundlePriceType::none) << pack.strBundleID;
        for (const auto& [car, item] : pack.items()) EXPECT_TRUE(cars.count(car)) << item;
        // All four flag combinations are tried, since each must name a product, and that product
        // must have its own row among the in-app products.
        for (bool discounted : {false, true})
            for (bool best : {false, true}) {
                const std::optional<StoreItem> product = pack.GetStoreItem(discounted, best);
                ASSERT_TRUE(product);
                bool sold = false;
                for (const auto& inapp : d.abtest_inapps.inapps()) sold |= inapp->item == *product;
                EXPECT_TRUE(sold) << pack.strBundleID << " " << discounted << best;
            }
    }
    EXPECT_EQ(d.abtest_inapps.inapps().size(), 45u) << "every store product is in the catalogue";
    const auto starter = d.abtest_inapps.GetStarterPack();
    ASSERT_TRUE(starter);
    EXPECT_TRUE(cars.count(starter->carID));
    EXPECT_TRUE(d.abtest_inapps.GetNoAds());

    EXPECT_EQ(d.abtest_challenges.Challenges.size(), 12u);
    // Stops the test when the list is shorter, because indexes 4 and 2 are read next.
    ASSERT_GE(d.abtest_daily_reward.GetRewardInfo().size(), 5u) << "the menu reads the third and fifth days";
    // The cast to a reference throws if the record has another class, which ends the test as a
    // failure.
    const auto& fifth = dynamic_cast<const DailyRewardInfo&>(*d.abtest_daily_reward.GetRewardInfo()[4]);
    EXPECT_EQ(fifth.option1->type, DailyReward_OptionType::car);
    const auto& third = dynamic_cast<const DailyRewardInfo&>(*d.abtest_daily_reward.GetRewardInfo()[2]);
    EXPECT_EQ(third.option1->type, DailyReward_OptionType::skin);
    EXPECT_EQ(d.abtest_retention_rewards.GetRewardInfo().size(), d.abtest_retention_rewards.GetIDs_Int().size());

    EXPECT_EQ(d.mainmenu_scroll.mainmenuScroll.size(), 4u);
    // A position that no entry holds answers minipack, so getting megapack shows that an entry
    // really sits at 0.
    EXPECT_EQ(d.abtest_shop_order.GetStoreItemByOrder(0), StoreItem::megapack);
    for (const StoreOrder& entry : d.abtest_shop_order.storeOrder) {
        // Relies on the declaration order of StoreItem: a value inserted before supermegapack
        // would pass this limit.
        EXPECT_LE(static_cast<int>(entry.item), static_cast<int>(StoreItem::supermegapack)) << "hard-currency packs only";
    }
    EXPECT_EQ(d.abtest_popups.popupBehaviours.size(), 5u);
    for (GameMode mode : {GameMode::Free, GameMode::Checkpoint, GameMode::Traffic, GameMode::Multiplayer})
        EXPECT_GE(d.abtest_game_modes.GetGameModePosition(mode), 0);
    EXPECT_TRUE(d.abtest_ads_control.GetPlacementDelivered(Network_Analytic_Placement::i_challenge_start));
    EXPECT_FALSE(d.abtest_toasts.toasts.empty());
    EXPECT_EQ(d.abtest_physics.physics, "default");
    // An empty configured password matches no typed text, not even an empty one.
    EXPECT_TRUE(d.remoteParams.password_escarabajo.empty()) << "a default build cannot open the developer overlay";
    EXPECT_GT(d.remoteParams.remote_config_version, 0);

    bool placeholderInventory = false;
    for (const InventoryItemData& row : d.abtest_car_inventory.car_inventory) placeholderInventory |= row.carID == "car_000";
    EXPECT_TRUE(placeholderInventory) << "cars without an inventory entry use car_000's";
}

// Uses no fixture, so it does not depend on the shipped folder being readable.
TEST(LocalDefaultTexts, AMissingFolderIsReportedPerText)
{
    const LocalDefaultTextsLoad load = LoadLocalDefaultTexts("/nonexistent/torvane-assets");
    EXPECT_TRUE(load.jsons.empty());
    EXPECT_EQ(load.errors.size(), kRemoteDataKeys.size());
    QuietLog log;
    // Reading an empty set of texts gives one problem per key, yet still returns a data object.
    const LocalDefaultsRead read = ReadLocalDefaults(load.jsons, log);
    EXPECT_EQ(read.problems.size(), kRemoteDataKeys.size());
    ASSERT_TRUE(read.data) << "the objects keep their constructor values";
    EXPECT_EQ(read.data->remoteParams.ab_test_code, "no_ab_test_code");
}
