// Build steps and lookups of the car, pack, store and reward data objects.
#include <gtest/gtest.h>

#include "QuietLog.h"
#include "frame/remote_config/ABTest_CarBundles.h"
#include "frame/remote_config/ABTest_MainmenuScroll.h"
#include "frame/remote_config/ABTest_RemoteParams.h"
#include "frame/remote_config/ABTest_challenges.h"
#include "frame/remote_config/ABTest_daily_reward.h"
#include "frame/remote_config/ABTest_garage_config.h"
#include "frame/remote_config/ABTest_inapps.h"
#include "frame/remote_config/ABTest_retention_rewards.h"
#include "frame/remote_config/ABTest_shop_order.h"
#include "frame/remote_config/ABTest_starter_pack.h"
#include "frame/remote_config/ABTest_store.h"
#include "frame/remote_config/ABTest_subscription.h"
#include "frame/remote_config/RemoteObjectRead.h"
#include "actionphase/challenges/Challenge.h"
#include "monetization/store/IAPSubscription.h"
#include "monetization/store/InAppBundle.h"
#include "monetization/store/InAppCurrency.h"
#include "monetization/store/InAppNoAds.h"
#include "monetization/store/InAppSkin.h"
#include "monetization/store/InAppStarterPack.h"
#include "platform/password_hash.h"
#include "playerdata/CarConfig.h"
#include "playerdata/ChallengeReq.h"
#include "playerdata/DailyRewardInfo.h"
#include "playerdata/DistanceRewardInfo.h"
#include "playerdata/social/ManagerLeaderboard.h"
#include "playerdata/TimeRewardInfo.h"

namespace {
// Reads a literal into a data object and hands it over by move. A reading problem fails the
// calling test without stopping it, since a gtest ASSERT cannot be used in a function that returns
// a value. The result still holds raw rows; classes with an Initialize need that call before their
// lookups.
template <class T>
T Parsed(const char* text)
{
    RemoteObjectRead<T> read = ReadDataObject<T>("test", text);
    EXPECT_TRUE(read.ok()) << (read.problems.empty() ? "" : read.problems[0].error);
    return std::move(read.value);
}

// Fills in a soft price and a distance whatever the unlock texts say. A test can therefore show
// that these numbers become requirements only when a token asks for them.
ABTest_garage_config::CarConfigData Row(const char* car, const char* unlock1, const char* unlock2 = "")
{
    ABTest_garage_config::CarConfigData row;
    row.car_id = car;
    row.is_active = true;
    row.garage_order = 2;
    row.currency_price = 5000;
    row.meters = 20000;
    row.unlock_1 = unlock1;
    row.unlock_2 = unlock2;
    return row;
}

// Reduces the requirements of one alternative to their types, keeping their order, so that a whole
// alternative can be compared in one expectation.
std::vector<RequirementType> Kinds(const std::vector<std::shared_ptr<Requirement>>& alternative)
{
    std::vector<RequirementType> kinds;
    for (const auto& requirement : alternative) kinds.push_back(requirement->requirementType);
    return kinds;
}
}  // namespace

TEST(GarageConfig, RowsBecomeAlternativesInTheirFixedOrder)
{
    QuietLog log;
    // Each unlock text becomes one alternative holding all its tokens: "meters,currency" gives
    // distance and currency together. The hard-currency and video-token prices need no token and
    // follow as alternatives of their own, which makes four in all.
    ABTest_garage_config::CarConfigData row = Row("car_005", "meters,currency", "challenge");
    // The single token "challenge" expands into one requirement per name listed here, so the
    // second alternative holds two.
    row.challenge = "radar_1,trial_2";
    row.hard_currency_price = 50;
    row.video_token_price = 12;
    // Covers the accepted number forms: a leading blank, a plus sign and an exponent. The "x" is
    // no number and reads as 0 in its place, so four parts still give four values.
    row.milestone_meters = "0.25, +0.5,7.5e-1,x";
    const CarConfig config(row, log);
    EXPECT_EQ(config.car_id, CarID::car_005);
    // Must stop the test on failure, because indexes 0 to 3 are read below.
    ASSERT_EQ(config.requirements.size(), 4u);
    using R = RequirementType;
    EXPECT_EQ(Kinds(config.requirements[0]), (std::vector<R>{R::distance, R::currency}));
    EXPECT_EQ(Kinds(config.requirements[1]), (std::vector<R>{R::challenge, R::challenge}));
    EXPECT_EQ(Kinds(config.requirements[2]), (std::vector<R>{R::hardCurrency}));
    EXPECT_EQ(Kinds(config.requirements[3]), (std::vector<R>{R::video_tokens}));
    EXPECT_EQ(config.GetCurrencyToUnlock(R::currency), 5000);
    EXPECT_EQ(config.GetCurrencyToUnlock(R::hardCurrency), 50);
    EXPECT_EQ(config.GetMetersToUnlock(), 20000);
    // The search goes by challenge type, not position: radar_1 comes first in the alternative, yet
    // trial_2 is returned. A type that the car does not ask for gives a null pointer.
    const auto* trial = dynamic_cast<const ChallengeReq*>(config.GetChallengeReq(ChallengeType::trial));
    ASSERT_TRUE(trial);
    EXPECT_EQ(trial->id, ChallengeID::trial_2);
    EXPECT_EQ(config.GetChallengeReq(ChallengeType::destruction), nullptr);
    // Exact float comparison works here because 0.25, 0.5 and 0.75 have exact binary forms.
    EXPECT_EQ(*config.milestone_meters, (std::vector<float>{0.25f, 0.5f, 0.75f, 0.0f}));
    // The limit is inclusive: 20000 meters finish the requirement and 19999 do not.
    EXPECT_TRUE(config.requirements[0][0]->CheckIfConditionIsFinished(20000.0f));
    EXPECT_FALSE(config.requirements[0][0]->CheckIfConditionIsFinished(19999.0f));
    // The int literal selects a different overload from 20000.0f, so callers must pass a distance
    // as float.
    EXPECT_FALSE(config.requirements[0][0]->CheckIfConditionIsFinished(20000)) << "distance tests the float form only";
}

TEST(GarageConfig, OddRowsKeepTheirDocumentedReadings)
{
    QuietLog log;
    // The row carries a price of 5000, but its only token is "meters", so no currency requirement
    // is built and the lookup answers -1.
    const CarConfig noCurrencyToken(Row("car_006", "meters"), log);
    EXPECT_EQ(noCurrencyToken.GetCurrencyToUnlock(RequirementType::currency), -1)
        << "the soft price reaches a purchase only through a currency token";
    // The helper leaves the milestone text unset, and the built car then has no milestone list at
    // all, as opposed to an empty one.
    EXPECT_FALSE(noCurrencyToken.milestone_meters);

    // Both tokens miss: the first by its capital letter, the second by the blank before it. The
    // alternative is still added, so the size is 1 and its content is empty.
    const CarConfig unknownTokens(Row("car_007", "Meters, currency"), log);
    ASSERT_EQ(unknownTokens.requirements.size(), 1u);
    EXPECT_TRUE(unknownTokens.requirements[0].empty()) << "tokens compare exactly; an alternative can be empty";

    // The id is also compared with its case: "Car_008" is not recognised, falls back to car_000
    // and leaves a log line.
    ABTest_garage_config::CarConfigData broken = Row("Car_008", "");
    broken.challenge = "radar_1,radar_9,trial_1";
    const CarConfig config(broken, log);
    EXPECT_EQ(config.car_id, CarID::car_000);
    EXPECT_TRUE(log.Contains("CheckInput_ID wasn't found"));
    // The list keeps its length of three. The unknown radar_9 reads as none, and so does trial_1
    // after it, although that id exists.
    EXPECT_EQ(config.challenge_list, (std::vector<ChallengeID>{ChallengeID::radar_1, ChallengeID::none, ChallengeID::none}));
    EXPECT_TRUE(log.Contains("ChallengeID wasn't found"));
    // With both unlock texts empty no alternative is built, even though challenge names are given.
    EXPECT_TRUE(config.requirements.empty());
}

TEST(GarageConfig, LookupsOverTheBuiltRows)
{
    QuietLog log;
    ABTest_garage_config garage = Parsed<ABTest_garage_config>(R"({
        "garage_config": [{"car_id": "car_003", "garage_order": 2, "currency_price": 900, "unlock_1": "currency"},
                          {"car_id": "car_001", "garage_order": 1, "is_owned": true}],
        "tiers": [{"ID": 2, "tierName": "chrome", "priceType": "hard", "price1": 40, "price2": 0}]})");
    // Builds garageConfig from the raw rows; before this call the lookups below would have no cars
    // to search.
    garage.Initialize(log);
    EXPECT_EQ(garage.GetFirstCar(), CarID::car_001);
    // The ids follow the order of the rows in the text, not garage_order: car_003 has order 2 and
    // still comes first.
    EXPECT_EQ(garage.GetIDs_Int(), (std::vector<int>{3, 1}));
    EXPECT_EQ(garage.GetCurrencyValue(*garage.garageConfig[0]), 900);
    // Changes the currency requirement of the built car in place, so the purchase lookup on the
    // next line sees 750 instead of 900.
    ABTest_garage_config::SetNewCurrencyValue(*garage.garageConfig[0], 750);
    EXPECT_EQ(garage.garageConfig[0]->GetCurrencyToUnlock(RequirementType::currency), 750);
    // A car without a currency requirement gives 0 here, whereas GetCurrencyToUnlock gives -1 for
    // the same situation.
    EXPECT_EQ(garage.GetCurrencyValue(*garage.garageConfig[1]), 0);
    EXPECT_EQ(garage.garage_config.size(), 2u) << "the raw rows are kept";

    // Removing the last row from the copy takes car_001 away. The remaining car_003 is not offered
    // as a substitute, so the first car is none.
    ABTest_garage_config noFirstCar = garage;
    noFirstCar.garageConfig.pop_back();
    EXPECT_EQ(noFirstCar.GetFirstCar(), CarID::none);
    EXPECT_EQ(static_cast<int>(noFirstCar.GetFirstCar()), -1);

    ABTest_garage_config local;
    local.tiers = {{7, "local", "vip", 1, 2}};
    // Separates two cases of a missing tier. A set without tiers passes the question to the local
    // set, while a set that has tiers but not id 7 answers with a zero tier, even though the local
    // set knows that id.
    ABTest_garage_config withoutTiers;
    EXPECT_EQ(withoutTiers.GetTier(7, local).tierName, "local") << "no tiers at all: the local set answers";
    EXPECT_EQ(garage.GetTier(7, local).ID, 0) << "tiers without the id: a zero tier, no fallback";
    EXPECT_EQ(garage.GetTier(2, local).GetPriceType(log), TierData::PriceType::hard);
    // An unknown price type does not fail; it reads as by_default and leaves a log line naming the
    // text.
    const TierData golden{1, "x", "golden", 0, 0};
    EXPECT_EQ(golden.GetPriceType(log), TierData::PriceType::by_default);
    EXPECT_TRUE(log.Contains("Could not parse price type (golden), using by_default value"));
}

TEST(GarageConfig, CarsListedByPacksOfTheSetInUseAreMarked)
{
    QuietLog log;
    ABTest_garage_config garage = Parsed<ABTest_garage_config>(
        R"({"garage_config": [{"car_id": "car_006"}, {"car_id": "car_009"}, {"car_id": "car_011"}]})");
    // Has to come before marking, because the marks are put on the built cars, not on the raw
    // rows.
    garage.Initialize(log);
    const ABTest_CarBundles packs = Parsed<ABTest_CarBundles>(R"({"car_bundles": [
        {"strBundleID": "bundle_greenlight", "strItems": ["Car_006", "Car_006_Skin_06", "Car_009_Skin_05"]},
        {"strBundleID": "bundle_racingheroes", "strItems": ["Car_009"]}]})");
    // A pack counts as listing a car even when it names only a skin: "Car_009_Skin_05" puts
    // car_009 into the first pack. The order of bundleIDs follows the order of the packs.
    garage.MarkCarsInsideBundles(packs);
    const CarConfig& car6 = *garage.garageConfig[0];
    const CarConfig& car9 = *garage.garageConfig[1];
    EXPECT_TRUE(car6.insideBundle);
    EXPECT_EQ(car6.bundleIDs, std::vector<BundleID>{BundleID::bundle_greenlight}) << "a car listed twice by one pack";
    EXPECT_EQ(car9.bundleIDs, (std::vector<BundleID>{BundleID::bundle_greenlight, BundleID::bundle_racingheroes}));
    EXPECT_FALSE(garage.garageConfig[2]->insideBundle);
    // A car in no pack keeps bundle_none as its single entry. For a marked car that placeholder is
    // gone, as the two-entry list of car_009 shows.
    EXPECT_EQ(garage.garageConfig[2]->bundleIDs, std::vector<BundleID>{BundleID::bundle_none});

    garage.MarkCarsInsideBundles(packs);   // a second configuration event on the same rows
    // The duplicate check works within one marking run only, so the second run adds the same id
    // once more.
    EXPECT_EQ(car6.bundleIDs, (std::vector<BundleID>{BundleID::bundle_greenlight, BundleID::bundle_greenlight}))
        << "kept as designed: marking again appends again; readers only test membership";
}

// The parsed forms follow their texts: a pack read again in place (only the keys present change) or edited
// after a first read answers from its new texts, and its copies keep their own.
TEST(CarBundles, ParsedFormsFollowTheirTexts)
{
    CarBundle pack;
    pack.strBundleID = "bundle_greenlight";
    pack.strPriceType = "currency";
    pack.strItems = {"Car_006"};
    // Each parsed form is asked for once before any text changes, so that a result kept from this
    // first read would show up as stale in the checks below.
    ASSERT_EQ(pack.priceType(), BundlePriceType::currency);
    ASSERT_EQ(pack.bundleID(), BundleID::bundle_greenlight);
    ASSERT_TRUE(pack.ContainsCar(CarID::car_006));
    // Copied after the first read, so the copy must carry on answering from its own texts whatever
    // happens to the original.
    const CarBundle before = pack;

    // The update leaves out strBundleID; only the two keys present may change.
    const JsonParse update = JsonValue::Parse(R"({"strPriceType": "iap", "strItems": ["Car_009"]})");
    ASSERT_TRUE(update.value);
    EXPECT_TRUE(FromJsonOverwrite(*update.value, pack).empty());
    EXPECT_EQ(pack.priceType(), BundlePriceType::iap);
    EXPECT_TRUE(pack.ContainsCar(CarID::car_009));
    EXPECT_FALSE(pack.ContainsCar(CarID::car_006));
    // The text fields are assigned directly, without a setter that could announce the change, so
    // the parsed form has to notice the new text by itself.
    pack.strBundleID = "bundle_extra";
    EXPECT_EQ(pack.bundleID(), BundleID::bundle_extra);
    pack.strPriceType.clear();
    EXPECT_EQ(pack.priceType(), BundlePriceType::none);

    // Checked last, after the overwrite and both direct edits, to show that none of them reached
    // the copy.
    EXPECT_EQ(before.priceType(), BundlePriceType::currency);
    EXPECT_TRUE(before.ContainsCar(CarID::car_006));
}

TEST(CarBundles, ItemsIdsAndStoreProducts)
{
    const ABTest_CarBundles packs = Parsed<ABTest_CarBundles>(R"({"car_bundles": [
        {"strBundleID": "bundle_spiritoffreedom", "strPriceType": "currency_or_iap",
         "strItems": ["Car_021", "Car_021_Skin_04", "Car_026_Skin_06", "Car_021"]}]})");
    const CarBundle pack = packs.GetCarBundle(BundleID::bundle_spiritoffreedom);
    EXPECT_EQ(pack.priceType(), BundlePriceType::currency_or_iap);
    using Items = std::vector<std::pair<CarID, std::string>>;
    // A bare car is stored with an empty text, a skin with its full item name. Traced: Car_021
    // enters as empty, its skin 04 replaces that, Car_026 is appended, and the final Car_021 sets
    // the first entry back to empty without moving it.
    EXPECT_EQ(pack.items(), (Items{{CarID::car_021, ""}, {CarID::car_026, "Car_026_Skin_06"}}))
        << "a later item of the same car replaces the earlier one in place";
    // The arguments are discounted, then best. With a discount, best chooses limited over
    // standard; without one, the no_discount product is returned.
    EXPECT_EQ(pack.GetStoreItem(false, true), StoreItem::bundle_spiritoffreedom_no_discount);
    EXPECT_EQ(pack.GetStoreItem(true, true), StoreItem::bundle_spiritoffreedom_limited);
    EXPECT_EQ(pack.GetStoreItem(true, false), StoreItem::bundle_spiritoffreedom_standard);
    // An id that no pack carries gives a default pack with bundle_none, so callers must test the
    // id instead of expecting a failure.
    EXPECT_EQ(packs.GetCarBundle(BundleID::bundle_greenlight).bundleID(), BundleID::bundle_none);
    // Unlike car_id in a garage row, an item name is matched without regard to case, and whatever
    // follows the car number is ignored.
    EXPECT_EQ(CarBundle::GetCarIDFromItemID("CAR_014_Skin_05"), CarID::car_014);
    EXPECT_EQ(CarBundle::GetCarIDFromItemID("Truck_014"), CarID::none);

    struct Case { StoreItem item; BundleID pack; };
    // The standard and limited products lead back to their pack, but the no_discount ones give
    // bundle_none: they are sold as currency packs, so buying one must not be taken for buying the
    // pack.
    const Case cases[] = {
        {StoreItem::bundle_greenlight_standard, BundleID::bundle_greenlight},
        {StoreItem::bundle_greenlight_limited, BundleID::bundle_greenlight},
        {StoreItem::bundle_greenlight_no_discount, BundleID::bundle_none},
        {StoreItem::bundle_pursuitmadness_limited, BundleID::bundle_pursuitmadness},
        {StoreItem::bundle_offroadoverland_standard, BundleID::bundle_offroadoverland},
        {StoreItem::bundle_spiritoffreedom_limited, BundleID::bundle_spiritoffreedom},
        {StoreItem::bundle_spiritoffreedom_no_discount, BundleID::bundle_none},
        {StoreItem::starter_pack, BundleID::bundle_none},
        {StoreItem::skin_Car_006_Skin_06, BundleID::bundle_none},
    };
    for (const Case& c : cases) EXPECT_EQ(ABTest_CarBundles::GetBundleIDFromStoreItem(c.item), c.pack) << static_cast<int>(c.item);
}

TEST(InappCatalogue, EachStoreItemGetsItsProductClass)
{
    // Each slot is a pair of type and value, and the type decides which field it fills. The car
    // sits in the middle here to show that the slot number does not matter.
    ABTest_starter_pack starter = Parsed<ABTest_starter_pack>(R"({"starter_pack": {"timer": 172800,
        "item_1_type": "currency_soft", "item_1_value": "25000", "item_2_type": "car", "item_2_value": "car_012",
        "item_3_type": "currency_hard", "item_3_value": "150"}})");
    ABTest_subscription vip = Parsed<ABTest_subscription>(
        R"({"subscription": {"daily_hard_currency": 20, "daily_soft_currency": 3000, "car_id": "car_020,car_024"}})");
    ABTest_inapps inapps = Parsed<ABTest_inapps>(R"({"iap": [
        {"item": "megapack", "currency": 1200, "bonus": 20, "product_type": "Consumable", "product_id_android": " com.zav.racing.mega pack "},
        {"item": "remove_ads", "product_type": "NonConsumable"},
        {"item": "starter_pack", "product_type": "Consumable"},
        {"item": "vip_subscription", "product_type": "Subscription"},
        {"item": "starter_no_discount", "currency": 500, "bonus": 0, "product_type": "Consumable"},
        {"item": "bundle_greenlight_standard", "product_type": "NonConsumable"},
        {"item": "bundle_greenlight_no_discount", "currency": 800, "bonus": 10, "product_type": "Consumable"},
        {"item": "skin_Car_026_Skin_06", "product_type": "NonConsumable", "price_no_internet": "1,99 €"}]})");
    // The starter pack and the subscription are passed in because their contents are folded into
    // the product objects for the starter_pack and vip_subscription rows.
    ASSERT_TRUE(inapps.Initialize(starter, vip).ok());
    EXPECT_TRUE(inapps.iap.empty()) << "the raw rows are dropped";
    const auto& products = inapps.inapps();
    // The products keep the order of the rows, so the indexes used below are row numbers; the size
    // must hold before they are read.
    ASSERT_EQ(products.size(), 8u);
    const auto mega = std::dynamic_pointer_cast<InAppCurrency>(products[0]);
    ASSERT_TRUE(mega);
    EXPECT_EQ(mega->product_id_android, "com.zav.racing.megapack") << "blanks removed";
    EXPECT_TRUE(std::dynamic_pointer_cast<InAppNoAds>(products[1]));
    // Compares the pointers, so the lookup has to return the very object in the list, not an equal
    // one.
    EXPECT_EQ(inapps.GetNoAds(), products[1]);
    const auto pack = inapps.GetStarterPack();
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->softCurrency, 25000);
    EXPECT_EQ(pack->hardCurrency, 150);
    EXPECT_EQ(pack->carID, CarID::car_012);
    EXPECT_EQ(pack->timer, 172800);
    const auto subscription = std::dynamic_pointer_cast<IAPSubscription>(products[3]);
    ASSERT_TRUE(subscription);
    EXPECT_EQ(subscription->product_type, ProductType::Subscription);
    // The comma-separated car_id text becomes one list entry per car.
    EXPECT_EQ(subscription->cars, (std::vector<CarID>{CarID::car_020, CarID::car_024}));
    EXPECT_EQ(subscription->dailyHardCurrency, 20);
    // Rows 4 and 6 carry starter and bundle names but hold an amount and a bonus: 500 with 0, and
    // 800 with 10. Row 5, the standard product of the same pack as row 6, becomes an InAppBundle.
    for (std::size_t i : {4u, 6u}) {
        const auto currency = std::dynamic_pointer_cast<InAppCurrency>(products[i]);
        ASSERT_TRUE(currency) << "no-discount products sell as currency packs, row " << i;
        EXPECT_EQ(currency->reward, i == 4 ? 500 : 800);
        EXPECT_EQ(currency->bonus, i == 4 ? 0 : 10);
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<InAppBundle>(products[5]));
    const auto skin = std::dynamic_pointer_cast<InAppSkin>(products[7]);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->price_no_internet, "1,99 €") << "the price text is kept as written";
}

TEST(InappCatalogue, UnknownNamesStopTheText)
{
    const ABTest_starter_pack starter;
    const ABTest_subscription vip;
    // Four ways to miss a name: an unknown item, a wrong capital, a number in place of the name,
    // and a product type in lower case. Reading accepts them all, as they are still plain text
    // then; only Initialize refuses them.
    for (const char* text : {R"({"iap": [{"item": "gigapack", "product_type": "Consumable"}]})",
                             R"({"iap": [{"item": "Megapack", "product_type": "Consumable"}]})",
                             R"({"iap": [{"item": "4", "product_type": "Consumable"}]})",
                             R"({"iap": [{"item": "megapack", "product_type": "consumable"}]})"}) {
        ABTest_inapps inapps = Parsed<ABTest_inapps>(text);
        EXPECT_FALSE(inapps.Initialize(starter, vip).ok()) << text;
    }
    // This row is valid by itself, so the failure below comes from the unknown car in the starter
    // pack that is passed in.
    ABTest_inapps inapps = Parsed<ABTest_inapps>(R"({"iap": [{"item": "starter_pack", "product_type": "Consumable"}]})");
    ABTest_starter_pack badCar = Parsed<ABTest_starter_pack>(R"({"starter_pack": {"item_1_type": "car", "item_1_value": "car_99"}})");
    EXPECT_FALSE(inapps.Initialize(badCar, vip).ok());
}

TEST(BonusLabels, BaseAndBonusInThePackColour)
{
    const NumberFormatter plain = [](long long n) { return std::to_string(n); };
    // The amount already includes the bonus, so the label works backwards: 1000 at 25 percent is
    // 1000 / 1.25 = 800 base, and the remaining 200 is the bonus.
    InAppCurrency pack(StoreItem::bigpack, ProductType::Consumable, "", "", "", 1000, 25);
    EXPECT_EQ(ABTest_inapps::GetBonusString(pack, plain, "bonus"), "800 + <color=#DCFDFF>200 bonus</color>");
    pack.bonus = 0;
    // Without a bonus the whole label is empty, base amount included.
    EXPECT_EQ(ABTest_inapps::GetBonusString(pack, plain, "bonus"), "");
    // The percentage is the last value, 20: 1200 / 1.2 = 1000, which leaves 200.
    const ABTest_store::SoftCurrencyPack soft{"soft_2", 1200, 30, 20};
    EXPECT_EQ(ABTest_store::GetBonusString(soft, plain, "extra"), "1000 + <color=#FFF6DA>200 extra</color>");
    // 999 / 1.33 is about 751.1 and is cut to 751. The bonus is the rest, 248, so the two parts
    // still add up to the full amount.
    const ABTest_store::SoftCurrencyPack odd{"soft_3", 999, 30, 33};
    EXPECT_EQ(ABTest_store::GetBonusString(odd, plain, "x"), "751 + <color=#FFF6DA>248 x</color>") << "base truncated";
}

TEST(ShopOrder, PositionsAndTheirFallbacks)
{
    ABTest_shop_order order = Parsed<ABTest_shop_order>(R"({"shop_order": [
        {"item": "starter_pack", "position": 0}, {"item": "megapack", "position": 3}, {"item": "minipack", "position": 0}]})");
    ASSERT_TRUE(order.Initialize().ok());
    EXPECT_EQ(order.GetStoreItemByOrder(3), StoreItem::megapack);
    // No entry holds position 9, so minipack is the fallback.
    EXPECT_EQ(order.GetStoreItemByOrder(9), StoreItem::minipack);
    // The natural position is the index in the list, not the position field: megapack has position
    // 3 but stands at index 1.
    EXPECT_EQ(order.GetStoreItemNaturalPosition(StoreItem::megapack), 1);
    // An item that is not listed falls back to the entry that is minipack and also has position 0.
    // The starter pack at index 0 shares the position but is not taken.
    EXPECT_EQ(order.GetStoreItemNaturalPosition(StoreItem::vip_subscription), 2) << "the (minipack, 0) entry";
    // Removes that fallback entry, so the same question now has no answer and gives -1.
    order.storeOrder.pop_back();
    EXPECT_EQ(order.GetStoreItemNaturalPosition(StoreItem::vip_subscription), -1);

    ABTest_shop_order broken = Parsed<ABTest_shop_order>(R"({"shop_order": [{"item": "MINIPACK"}]})");
    EXPECT_FALSE(broken.Initialize().ok());
}

TEST(MainmenuScroll, UnknownCardsAreSkippedAndTheOthersKeepTheirOrder)
{
    ABTest_MainmenuScroll scroll = Parsed<ABTest_MainmenuScroll>(R"({"mainmenu_scroll": [
        {"item": "vip", "position": 2, "visible": true}, {"item": "garage_sale", "position": 0, "visible": true},
        {"item": "1", "position": 5}, {"item": "tlo", "position": 1, "visible": false}]})");
    // An unknown card does not fail this step, unlike an unknown item in the shop order. A number
    // is not accepted as a name either, so "1" is dropped together with "garage_sale".
    scroll.Initialize();
    ASSERT_EQ(scroll.mainmenuScroll.size(), 2u);
    // The cards keep the order of the text and are not sorted: vip with position 2 stays ahead of
    // tlo with position 1. The hidden tlo is kept as well, so visibility is left to the reader of
    // the list.
    EXPECT_EQ(scroll.mainmenuScroll[0].item, MainmenuScrollElementItem::vip);
    EXPECT_EQ(scroll.mainmenuScroll[1].item, MainmenuScrollElementItem::tlo);
    EXPECT_TRUE(scroll.mainmenu_scroll.empty());
    EXPECT_EQ(scroll.GetMainmenuScrollItemById(MainmenuScrollElementItem::tlo)->position, 1);
    EXPECT_EQ(scroll.GetMainmenuScrollItemById(MainmenuScrollElementItem::daily_reward), nullptr);
}

TEST(Rewards, RetentionRowsBecomeDistanceAndTimeRewards)
{
    ABTest_retention_rewards retention = Parsed<ABTest_retention_rewards>(R"({"retention_rewards": [
        {"reward_type": "distance", "condition_value": 10000, "reward": 500, "save_reward_id": 100},
        {"reward_type": "daily", "condition_value": 1, "reward": 1, "save_reward_id": 101},
        {"reward_type": "time", "condition_value": 900, "reward": 250, "save_reward_id": 102}]})");
    // The reward type decides which class is built, and condition_value turns into meters for one
    // and into a time for the other.
    ASSERT_TRUE(retention.Initialize().ok());
    ASSERT_EQ(retention.GetRewardInfo().size(), 2u) << "a daily row yields no record";
    const auto distance = std::dynamic_pointer_cast<DistanceRewardInfo>(retention.GetRewardInfo()[0]);
    const auto time = std::dynamic_pointer_cast<TimeRewardInfo>(retention.GetRewardInfo()[1]);
    ASSERT_TRUE(distance && time);
    EXPECT_EQ(distance->totalDistance, 10000.0f);
    EXPECT_EQ(distance->reward, 500);
    EXPECT_EQ(time->time, 900.0f);
    // Ids are collected from the built records only, so 101 of the skipped daily row is missing.
    EXPECT_EQ(retention.GetIDs_Int(), (std::vector<int>{100, 102}));

    // A known but unused type is skipped, whereas a name that does not parse, here through its
    // capital letter, fails the whole step.
    ABTest_retention_rewards wrongCase = Parsed<ABTest_retention_rewards>(R"({"retention_rewards": [{"reward_type": "Time"}]})");
    EXPECT_FALSE(wrongCase.Initialize().ok());
}

TEST(Rewards, DailyRowsGiveTheirOptions)
{
    QuietLog log;
    ABTest_daily_reward daily = Parsed<ABTest_daily_reward>(R"({"daily_rewards": [
        {"day": 1, "reward_type_1": "currency_soft", "reward_value_1": "1500", "reward_type_2": "None", "save_reward_id": 1},
        {"day": 3, "reward_type_1": "skin", "reward_value_1": "Car_006_Skin_04", "reward_type_2": "2", "reward_value_2": "30", "save_reward_id": 3},
        {"day": 5, "reward_type_1": "car", "reward_value_1": "car_010", "reward_type_2": "jackpot", "save_reward_id": 5}]})");
    // The value text is read according to its type: as a number for currencies, as it stands for a
    // skin, and as a car id for a car.
    ASSERT_TRUE(daily.Initialize(log).ok());
    ASSERT_EQ(daily.GetRewardInfo().size(), 3u);
    const auto& day1 = dynamic_cast<const DailyRewardInfo&>(*daily.GetRewardInfo()[0]);
    const auto& day3 = dynamic_cast<const DailyRewardInfo&>(*daily.GetRewardInfo()[1]);
    const auto& day5 = dynamic_cast<const DailyRewardInfo&>(*daily.GetRewardInfo()[2]);
    EXPECT_EQ(day1.rewardType, RewardType::daily);
    EXPECT_EQ(day1.option1->currency, 1500);
    EXPECT_FALSE(day1.option2) << "None gives no option";
    EXPECT_EQ(day3.option1->skinID, "Car_006_Skin_04");
    EXPECT_EQ(day3.option2->type, DailyReward_OptionType::currency_hard) << "the type may be a number";
    EXPECT_EQ(day3.option2->currency, 30);
    EXPECT_EQ(day5.option1->carID, CarID::car_010);
    // An unknown option type costs only that option and a log line; the row and its first option
    // remain.
    EXPECT_FALSE(day5.option2);
    EXPECT_TRUE(log.Contains("Error parsing daily reward type: jackpot"));
    EXPECT_EQ(daily.GetIDs_Int(), (std::vector<int>{1, 3, 5}));

    // An amount that is not a number is treated more strictly than an unknown type: it makes
    // Initialize fail.
    ABTest_daily_reward broken = Parsed<ABTest_daily_reward>(
        R"({"daily_rewards": [{"day": 1, "reward_type_1": "currency_soft", "reward_value_1": "lots"}]})");
    EXPECT_FALSE(broken.Initialize(log).ok());
}

TEST(Challenges, RowsBecomeChallengesEvenWithUnknownNames)
{
    QuietLog log;
    ABTest_challenges challenges = Parsed<ABTest_challenges>(R"({"challenges": [
        {"challenge_id": "radar_2", "car_reward": "car_014", "hard_currency_reward": 5, "soft_currency_reward": 1500, "target": 0, "timer": 90},
        {"challenge_id": "drift_1", "car_reward": "car_99"}]})");
    challenges.Initialize(log);
    EXPECT_TRUE(challenges.challenges.empty());
    // The unknown drift_1 still becomes a challenge, with the id none, which is 0 here while the
    // none of CarID is -1.
    EXPECT_EQ(challenges.GetIDs_Int(), (std::vector<int>{2, 0}));
    const auto radar = challenges.GetChallenge(ChallengeID::radar_2);
    ASSERT_TRUE(radar);
    EXPECT_EQ(radar->soft_currency_reward, 1500);
    EXPECT_EQ(radar->car_reward, CarID::car_014);
    EXPECT_EQ(radar->leaderboard.key, ManagerLeaderboard::LEADERBOARDID_RADAR_2);
    // Looking up none finds the challenge built from the unknown name, and it has no leaderboard
    // key. An id that no row carries, such as trial_1, gives a null pointer instead.
    EXPECT_EQ(challenges.GetChallenge(ChallengeID::none)->leaderboard.key, "");
    EXPECT_EQ(challenges.GetChallenge(ChallengeID::trial_1), nullptr);
    EXPECT_TRUE(log.Contains("Challenge id does not exist: drift_1"));
    EXPECT_TRUE(log.Contains("Car id does not exist: car_99"));
}

TEST(DeveloperPassword, OnlyTheConfiguredPasswordMatches)
{
    // Only the hash is ever configured; the clear text appears in the cases as what a user types.
    const PasswordHashResult hash = HashPassword("escarabajo-dev", 1000);
    ASSERT_TRUE(hash.ok());
    struct Case { const char* typed; std::string configured; bool opens; };
    // The two rows with an empty configuration matter most: nothing opens then, not even an empty
    // input that equals it.
    const Case cases[] = {
        {"escarabajo-dev", hash.value, true},
        {"escarabajo-de", hash.value, false},
        {"", hash.value, false},
        {"escarabajo-dev", "", false},
        {"", "", false},
        {"escarabajo-dev", "escarabajo-dev", false},   // a clear-text value is refused, not compared
    };
    for (const Case& c : cases) {
        ABTest_RemoteParams params;
        params.password_escarabajo = c.configured;
        EXPECT_EQ(params.MatchesDeveloperPassword(c.typed), c.opens) << "'" << c.typed << "' vs '" << c.configured << "'";
    }
}
