// The car catalogue: ownership at start, purchases and their events and saves, milestones, surrogates, old
// car numbers, lookups and the rebuild for a new configuration.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ProfileRun.h"
#include "platform/support/temp_folder.h"
#include "playerdata/CarConfig.h"
#include "frame/DateTimeText.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

namespace {
using Reason = CarInfo_DAO::UnlockReason;
using Milestone = ManagerCarInfo::DistanceMilestone;

// The arguments run soft, hard, video, although the row's fields put the video price before the
// hard one: PricedRow("car_005", 2, 800, 50, 7) costs 800 soft, 50 hard or 7 video tokens. A price
// left at 0 counts as no price.
GarageRow PricedRow(std::string car, int order, int soft, int hard = 0, int video = 0)
{
    return {.car_id = std::move(car), .is_active = true, .garage_order = order, .currency_price = soft,
            .video_token_price = video, .hard_currency_price = hard, .unlock_1 = "currency"};
}

// The car can be reached by distance or bought for 900 soft currency, so one row serves the
// milestone tests and the purchase test. Empty milestones select the quarter fractions.
GarageRow DistanceRow(std::string car, int order, int meters, std::string milestones = "")
{
    return {.car_id = std::move(car), .is_active = true, .garage_order = order, .currency_price = 900,
            .meters = meters, .milestone_meters = std::move(milestones), .unlock_1 = "meters", .unlock_2 = "currency"};
}

// Only the currency reason has a word; any other appears with its number, so a wrong reason still
// shows up in a failed comparison.
std::string ReasonText(Reason reason)
{
    return reason == Reason::currency ? "currency" : "reason " + std::to_string(static_cast<int>(reason));
}

// Every event of a purchase, in the order raised.
struct PurchaseLog {
    std::vector<std::string> lines;
    // Recording begins here, so a test creates its log after the setup whose events it does not
    // want in the list. The handlers hold this object's address, which also serves as their key.
    PurchaseLog()
    {
        const EventKey key = EventKey::Explicit(this);
        CarInfo_DAO::CarReadyToUnlockChanged.Add(key, [this](CarID car, Reason reason, bool value) {
            lines.push_back("ready " + ProfileRun::Name(car) + " " + ReasonText(reason) +
                            (value ? " true" : " false"));
        });
        CarInfo_DAO::CarOwned.Add(key, [this](CarID car) { lines.push_back("owned " + ProfileRun::Name(car)); });
        ManagerCarInfo::OnCarPurchased.Add(key,
                                           [this](CarID car) { lines.push_back("purchased " + ProfileRun::Name(car)); });
        PlayerInfo::CurrencySpent.Add(key, [this](PlayerInfo::CurrencySpentArgs spent) {
            const auto& [amount, source, item, currency] = spent;
            const std::string bought(EnumName(source).value_or("?"));
            lines.push_back("spent " + std::to_string(amount) + " " + bought + " " + item + " " + currency);
        });
    }
    // The events outlive the log, so a handler left behind would write into a destroyed object in
    // a later test. As a destructor this also runs when an ASSERT ends the test early.
    ~PurchaseLog()
    {
        const EventKey key = EventKey::Explicit(this);
        CarInfo_DAO::CarReadyToUnlockChanged.Remove(key);
        CarInfo_DAO::CarOwned.Remove(key);
        ManagerCarInfo::OnCarPurchased.Remove(key);
        PlayerInfo::CurrencySpent.Remove(key);
    }
};

// The order of the list is kept, so comparing the result also checks the order of the milestones.
std::vector<int> MetersOf(const std::vector<Milestone>& list, CarID car)
{
    std::vector<int> meters;
    for (const Milestone& m : list)
        if (m.carID == car) meters.push_back(m.meters);
    return meters;
}
}  // namespace

TEST(ManagerCarInfo, OnAFirstRunOnlyTheFirstGarageCarAndTheOwnedRowsAreOwned)
{
    TempFolder data;
    // The first garage car is deliberately car_004, so ownership cannot come from the lowest car
    // number. car_002 is owned through its row, and the two priced cars are not owned.
    ProfileRun run(data.path(), {FirstCarRow("car_004"), PricedRow("car_001", 2, 100),
                                 {.car_id = "car_002", .is_active = true, .is_owned = true, .garage_order = 3},
                                 PricedRow("car_003", 4, 100)});
    run.Start();
    EXPECT_TRUE(run.carRecord(CarID::car_004).owned());
    EXPECT_TRUE(run.carRecord(CarID::car_002).owned());
    EXPECT_FALSE(run.carRecord(CarID::car_001).owned());
    EXPECT_FALSE(run.carRecord(CarID::car_003).owned());
    EXPECT_EQ(run.car(CarID::car_000).carPersistentData, nullptr) << "the placeholder has no record";
    EXPECT_EQ(run.cars->GetNumOfCarsUnlockeds(), 2);
    EXPECT_TRUE(run.cars->initialized());
}

TEST(ManagerCarInfo, BuyingForHardCurrencyRaisesItsEventsInOrderAndRewritesBothFilesHalfASecondLater)
{
    TempFolder data;
    ProfileRun run(data.path(), {FirstCarRow(), PricedRow("car_005", 2, 800, 120)});
    run.StartAndConsent();
    run.profile().AddHardCurrency(150, PlayerInfo::CurrencyInputSource::iap);
    // Writes the car as not owned before the purchase. The read at 0.4 seconds needs that file to
    // exist and to hold the old state.
    run.save.SaveNow();
    PurchaseLog log;
    ASSERT_TRUE(run.cars->PurchaseCar(CarID::car_005, RequirementType::hardCurrency));
    // The payment comes first: the car is only set owned once it has been paid for.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "spent 120 car car_005 hard_currency",
                             "ready car_005 currency true",
                             "ready car_005 currency false",
                             "owned car_005",
                             "purchased car_005",
                         }));
    EXPECT_EQ(run.record().totalHardCurrency(), 30);
    // The two waits fall on either side of the half second: at 0.4 seconds the file still has the
    // old state, at 0.6 seconds both files have the new one.
    run.save.harness.seconds(0.4);
    EXPECT_FALSE(ReadRecordFile<CarInfo_DAO>(run.CarFile(CarID::car_005)).value->owned()) << "not yet written";
    run.save.harness.seconds(0.2);
    const RecordRead<CarInfo_DAO> car = ReadRecordFile<CarInfo_DAO>(run.CarFile(CarID::car_005));
    const RecordRead<PlayerInfo_DAO> profile = ReadRecordFile<PlayerInfo_DAO>(run.ProfileFile());
    // Both reads must have given a record before either is dereferenced below.
    ASSERT_TRUE(car.value && profile.value);
    EXPECT_TRUE(car.value->owned());
    EXPECT_EQ(profile.value->totalHardCurrency(), 30);
}

TEST(ManagerCarInfo, BuyingACarAlreadyReadyToClaimRaisesOnlyItsLeavingThatState)
{
    TempFolder data;
    ProfileRun run(data.path(), {FirstCarRow(), PricedRow("car_005", 2, 800)});
    run.Start();
    run.profile().AddCurrency(800, PlayerInfo::CurrencyInputSource::iap);
    // The car becomes ready before the log exists, so the purchase has no change to ready left to
    // report. The event for leaving that state carries the currency reason, although the daily
    // reward made the car ready.
    run.cars->UnlockCar(CarID::car_005, Reason::daily_reward);
    PurchaseLog log;
    ASSERT_TRUE(run.cars->PurchaseCar(CarID::car_005, RequirementType::currency));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"spent 800 car car_005 torvane_currency",
                                                   "ready car_005 currency false", "owned car_005",
                                                   "purchased car_005"}));
}

// A missing price reads -1; paying its magnitude would sell the car for one coin.
TEST(ManagerCarInfo, APurchaseWithoutMoneyOrWithoutSuchAPriceChangesNothing)
{
    struct Case { const char* name; RequirementType kind; int soft; int video; };
    // The soft balance of 799 is one short of the price of 800. The next two cases fail for want
    // of a price, the video one even with 50 tokens at hand, and the fourth asks for a requirement
    // that cannot be paid.
    const Case cases[] = {
        {"too little soft currency", RequirementType::currency, 799, 50},
        {"no video-token price", RequirementType::video_tokens, 5000, 50},
        {"no hard-currency price, none to pay with", RequirementType::hardCurrency, 5000, 50},
        {"a kind that is no price", RequirementType::distance, 5000, 50},
        {"a car of no catalogue", RequirementType::currency, 5000, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        ProfileRun run(data.path(), {FirstCarRow(), PricedRow("car_005", 2, 800)});
        run.Start();
        // The balances are set on the record before the log is created, so the log holds only what
        // the purchase attempt raises.
        run.record().SetTotalCurrency(c.soft);
        run.record().SetTotalVideoTokens(c.video);
        PurchaseLog log;
        // The case is picked out by its name, so renaming it in the table would silently make it
        // test car_005 instead.
        const CarID car = std::string(c.name) == "a car of no catalogue" ? CarID::car_extra : CarID::car_005;
        EXPECT_FALSE(run.cars->PurchaseCar(car, c.kind));
        EXPECT_TRUE(log.lines.empty());
        // Both balances are compared, so a payment taken from the wrong currency would be noticed
        // too.
        EXPECT_EQ(run.record().totalSoftCurrency(), c.soft);
        EXPECT_EQ(run.record().totalVideoCoins(), c.video);
        EXPECT_FALSE(run.carRecord(CarID::car_005).owned());
    }
}

TEST(ManagerCarInfo, TheCurrencyPriceIsTheFirstOfItsKindOrMinusOne)
{
    TempFolder data;
    // car_006 has a price of 300 but no unlock entry, which is the difference between it and
    // car_005 that the last checks rest on.
    ProfileRun run(data.path(), {FirstCarRow(), PricedRow("car_005", 2, 800, 50, 7),
                                 {.car_id = "car_006", .is_active = true, .garage_order = 3, .currency_price = 300}});
    run.Start();
    const CarConfig* priced = run.car(CarID::car_005).carPrice.get();
    EXPECT_EQ(ManagerCarInfo::GetCarCurrencyPrice(priced, RequirementType::currency), 800);
    EXPECT_EQ(ManagerCarInfo::GetCarCurrencyPrice(priced, RequirementType::hardCurrency), 50);
    EXPECT_EQ(ManagerCarInfo::GetCarCurrencyPrice(priced, RequirementType::video_tokens), 7);
    const CarConfig* unpriced = run.car(CarID::car_006).carPrice.get();
    EXPECT_EQ(ManagerCarInfo::GetCarCurrencyPrice(unpriced, RequirementType::currency), -1)
        << "a soft price reaches a purchase only through a currency token";
    EXPECT_EQ(ManagerCarInfo::GetCarCurrencyPrice(nullptr, RequirementType::currency), -1);
}

TEST(ManagerCarInfo, MilestonesAreTheDistanceAndItsConfiguredOrQuarterFractions)
{
    struct Case { const char* name; std::string milestones; std::vector<int> meters; };
    // With 5000 metres, 0.1 gives 500 and 0.6 gives 3000, and the distance itself is added once as
    // 5000. A configured 1 would only repeat it. The product of 5000 and 1e30 does not fit an int,
    // so it is capped and sorts after the distance.
    const Case cases[] = {
        {"no milestone_meters: quarters", "", {1250, 2500, 3750, 5000}},
        {"0 and 1 are skipped, the rest ascend", "0.1,1,0.6", {500, 3000, 5000}},
        {"a part that does not parse is 0 and skipped", "0,abc,0.5", {2500, 5000}},
        {"a huge fraction stops at the largest int", "1e30", {5000, 2147483647}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        ProfileRun run(data.path(), {FirstCarRow(), DistanceRow("car_005", 2, 5000, c.milestones)});
        run.Start();
        EXPECT_EQ(MetersOf(run.cars->distanceMilestonesList, CarID::car_005), c.meters);
    }
}

TEST(ManagerCarInfo, TheDistanceListOrdersCarsByTheirMetersAndListsEachDistanceRequirement)
{
    TempFolder data;
    GarageRow both = DistanceRow("car_007", 4, 2000);
    // Both unlock entries now ask for the distance, which gives the car two requirements. Each
    // brings four quarter milestones, hence the 8 below.
    both.unlock_2 = "meters";
    ProfileRun run(data.path(), {{.car_id = "car_001", .is_active = true, .garage_order = 1, .meters = 50,
                                  .unlock_1 = "meters"},
                                 DistanceRow("car_005", 2, 9000), DistanceRow("car_006", 3, 1000), both,
                                 {.car_id = "car_008", .is_active = false, .garage_order = 5, .meters = 10,
                                  .unlock_1 = "meters"}});
    run.Start();
    std::vector<CarID> order;
    for (const CarInfo* car : run.cars->carInfoListDistance) order.push_back(car->carID);
    // The order follows 1000, 2000, 2000 and 9000 metres and not the garage order, in which
    // car_005 comes before car_006.
    EXPECT_EQ(order, (std::vector<CarID>{CarID::car_006, CarID::car_007, CarID::car_007, CarID::car_005}))
        << "the first garage car and inactive cars are left out; a car listing its distance twice is there twice";
    EXPECT_EQ(MetersOf(run.cars->distanceMilestonesList, CarID::car_007).size(), 8u);
    // At 1500 metres the 1000 of car_006 are passed, so the 2000 of car_007 are next. At exactly
    // 9000 the last distance counts as reached and nothing is left.
    run.record().SetTotalMetersDrivenDontCheck(1500.0f);
    EXPECT_EQ(run.cars->GetNextCarToUnlockByDistance(), &run.car(CarID::car_007));
    run.record().SetTotalMetersDrivenDontCheck(9000.0f);
    EXPECT_EQ(run.cars->GetNextCarToUnlockByDistance(), nullptr);
}

TEST(ManagerCarInfo, AGrantDropsTheCarsMilestonesAndAPurchaseBringsThemBackUntilTheNextRebuild)
{
    TempFolder data;
    ProfileRun run(data.path(), {FirstCarRow(), DistanceRow("car_005", 2, 4000), DistanceRow("car_006", 3, 8000)});
    run.Start();
    // Being ready to claim is enough to drop the milestones; the car does not have to be owned.
    // Those of other cars stay.
    run.cars->UnlockCar(CarID::car_005, Reason::bundle);
    EXPECT_TRUE(MetersOf(run.cars->distanceMilestonesList, CarID::car_005).empty());
    EXPECT_EQ(MetersOf(run.cars->distanceMilestonesList, CarID::car_006).size(), 4u);

    // 900 is the soft price DistanceRow gives every car, so the money is exactly enough.
    run.profile().AddCurrency(900, PlayerInfo::CurrencyInputSource::iap);
    ASSERT_TRUE(run.cars->PurchaseCar(CarID::car_006, RequirementType::currency));
    EXPECT_TRUE(run.carRecord(CarID::car_006).owned());
    EXPECT_EQ(MetersOf(run.cars->distanceMilestonesList, CarID::car_006).size(), 4u)
        << "leaving ready-to-claim before becoming owned appends the milestones again";
    // The rebuild looks at the state as it is now: car_006 is owned and car_005 is ready to claim,
    // so neither is listed any more.
    run.cars->RefreshMilestoneList();
    EXPECT_TRUE(MetersOf(run.cars->distanceMilestonesList, CarID::car_006).empty());
    EXPECT_TRUE(MetersOf(run.cars->distanceMilestonesList, CarID::car_005).empty());
}

TEST(ManagerCarInfo, OwningTheSurrogateKeyCarOwnsItsSurrogateAtTheNextStart)
{
    // Both runs use the same rows, so the saved state is the only thing that can change ownership
    // between them.
    const std::vector<GarageRow> garage = {FirstCarRow(), PricedRow("car_002", 2, 100), PricedRow("car_030", 3, 100)};
    TempFolder data;
    {
        // The inner scope ends the first run before the second one opens the same folder.
        ProfileRun run(data.path(), garage);
        run.StartAndConsent();
        run.profile().AddCurrency(100, PlayerInfo::CurrencyInputSource::iap);
        ASSERT_TRUE(run.cars->PurchaseCar(CarID::car_002, RequirementType::currency));
        EXPECT_FALSE(run.carRecord(CarID::car_030).owned()) << "not before the next start";
        // Puts the purchase on disk now; the second run knows of it only through what was saved.
        run.save.SaveNow();
    }
    ProfileRun run(data.path(), garage);
    run.Start();
    EXPECT_TRUE(run.carRecord(CarID::car_002).owned());
    EXPECT_TRUE(run.carRecord(CarID::car_030).owned());
}

TEST(ManagerCarInfo, OldCarNumbersConvertBothWays)
{
    struct Case { CarID car; int original; const char* originalName; };
    // Number and name are separate mappings and need not agree: car_002 has the old number 7 but
    // the old name "Coche4", while "Coche7" belongs to car_013. car_030, car_extra and none keep
    // their present names.
    const Case cases[] = {
        {CarID::car_002, 7, "Coche4"},    {CarID::car_000, 0, "CocheChallange"}, {CarID::car_013, 111, "Coche7"},
        {CarID::car_026, 15, "Coche27"},  {CarID::car_030, 998, "car_030"},      {CarID::car_extra, 999, "car_extra"},
        {CarID::none, -1, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ProfileRun::Name(c.car));
        EXPECT_EQ(ManagerCarInfo::CarId_RMK_to_Original_Int(c.car), c.original);
        // Going back from the number must give the same car, so no two cars in the table may share
        // an old number.
        EXPECT_EQ(ManagerCarInfo::CarId_Original_to_RMK(c.original), c.car);
        EXPECT_EQ(ManagerCarInfo::CarId_RMK_to_Original_Enum(c.car), c.originalName);
    }
    EXPECT_EQ(ManagerCarInfo::CarId_Original_to_RMK(4), CarID::none) << "no car had the old number 4";
}

TEST(ManagerCarInfo, LookupsOfCarsTheCatalogueDoesNotHoldGiveNothing)
{
    TempFolder data;
    ProfileRun run(data.path(), {FirstCarRow(), PricedRow("car_005", 2, 100)});
    run.Start();
    EXPECT_EQ(run.cars->GetCarNameByCarID(CarID::car_005), "Car_car_005");
    // An unknown car gives an empty name, while the lookup of its entry gives null, which a caller
    // has to check.
    EXPECT_EQ(run.cars->GetCarNameByCarID(CarID::car_extra), "");
    EXPECT_EQ(run.cars->GetCarInfoByCarID(CarID::car_extra), nullptr);
    // A plain number works as well and leads to the catalogue's own entry, not to a copy.
    EXPECT_EQ(run.cars->GetCarInfoByCarID(5), &run.car(CarID::car_005));
}

TEST(ManagerCarInfo, ACarWithoutAGarageRowGetsAnEmptyInactiveRowAndABreadcrumb)
{
    TempFolder data;
    // The third argument lists the cars of the catalogue. car_009 is among them but has no garage
    // row, unlike in the other tests, which leave the argument out.
    ProfileRun run(data.path(), {FirstCarRow()}, {CarID::car_000, CarID::car_001, CarID::car_009});
    run.Start();
    // The price is dereferenced without a check: even a car with no row gets a configuration
    // object, so readers of the catalogue do not meet a null one.
    const CarConfig& row = *run.car(CarID::car_009).carPrice;
    EXPECT_FALSE(row.isActive);
    EXPECT_EQ(row.garageOrder, -1);
    EXPECT_TRUE(row.requirements.empty());
    EXPECT_NE(run.save.CrashReport().find("Error: Cant load CarPrice for car: car_009"), std::string::npos);
    // The count takes in only active cars, so the one configured car remains out of the three
    // listed.
    EXPECT_EQ(run.cars->GetTotalNumOfFreeRoamCars(), 1);
}

TEST(ManagerCarInfo, ANewConfigurationRebindsThePricesOfTheSameRecordsAndListensOnce)
{
    TempFolder data;
    ProfileRun run(data.path(), {FirstCarRow(), PricedRow("car_005", 2, 800), DistanceRow("car_006", 3, 4000)});
    run.Start();
    // The address is kept because the rebuild must go on using the same record; a new one would
    // leave holders of the old pointer behind.
    CarInfo_DAO* record = run.car(CarID::car_005).carPersistentData;
    // The counts are compared with those from before the rebuild. A manager that subscribed again
    // on each rebuild would raise them and handle every change twice.
    const std::size_t distanceListeners = run.record().TotalDistanceChanged.Count();
    const std::size_t readyListeners = CarInfo_DAO::CarReadyToUnlockChanged.Count();
    run.ApplyConfiguration({FirstCarRow(), PricedRow("car_005", 2, 450), DistanceRow("car_006", 3, 6000)});
    const CarConfig* rebound = run.car(CarID::car_005).carPrice.get();
    EXPECT_EQ(ManagerCarInfo::GetCarCurrencyPrice(rebound, RequirementType::currency), 450);
    EXPECT_EQ(run.car(CarID::car_005).carPersistentData, record);
    // The quarters follow the new distance of 6000, and exactly four of them show that the old
    // ones for 4000 are gone.
    EXPECT_EQ(MetersOf(run.cars->distanceMilestonesList, CarID::car_006), (std::vector<int>{1500, 3000, 4500, 6000}));
    EXPECT_EQ(run.record().TotalDistanceChanged.Count(), distanceListeners);
    EXPECT_EQ(CarInfo_DAO::CarReadyToUnlockChanged.Count(), readyListeners);
}

// The cached count is kept on purpose; reads by index check the list as it is now.
TEST(ManagerCarInfo, TheOrderedCountKeepsItsFirstValueButNoIndexReadsPastTheList)
{
    TempFolder data;
    // The garage orders 3 and 2 are the reverse of the row order, so index 1 tells the two apart.
    ProfileRun run(data.path(), {FirstCarRow(), PricedRow("car_005", 3, 100), PricedRow("car_006", 2, 100)});
    run.Start();
    EXPECT_EQ(run.cars->GetOrderedActivesCarInfoListCount(), 3);
    EXPECT_EQ(run.cars->GetOrderedActiveCarInfoAt(1), &run.car(CarID::car_006)) << "garage order, not row order";
    // The new configuration has no row for car_006, which leaves two active cars and moves car_005
    // to index 1.
    run.ApplyConfiguration({FirstCarRow(), PricedRow("car_005", 2, 100)});
    EXPECT_EQ(run.cars->GetOrderedActivesCarInfoList(true).size(), 2u);
    EXPECT_EQ(run.cars->GetOrderedActivesCarInfoListCount(), 3);
    EXPECT_EQ(run.cars->GetOrderedActiveCarInfoAt(1), &run.car(CarID::car_005));
    // Index 2 is below the cached count of 3 but past the present list of two. A loop that runs up
    // to the count therefore has to expect null.
    EXPECT_EQ(run.cars->GetOrderedActiveCarInfoAt(2), nullptr);
    EXPECT_EQ(run.cars->GetOrderedActiveCarInfoAt(-1), nullptr);
    EXPECT_EQ(run.cars->GetTotalNumOfFreeRoamCars(), 2);
}

TEST(ManagerCarInfo, APurchaseWhilePausedIsAnnouncedOnTheFirstFrameAfterTheResume)
{
    TempFolder data;
    ProfileRun run(data.path(), {FirstCarRow(), PricedRow("car_005", 2, 100)});
    run.Start();
    run.profile().AddCurrency(100, PlayerInfo::CurrencyInputSource::iap);
    // The pause comes before the purchase. Ownership still changes at once, but the manager holds
    // back its own announcement.
    run.cars->ApplicationPause();
    PurchaseLog log;
    ASSERT_TRUE(run.cars->PurchaseCar(CarID::car_005, RequirementType::currency));
    // Passing frames alone must not release the announcement; \"owned\" stays the last line for as
    // long as the pause lasts.
    run.save.harness.frames(2);
    EXPECT_EQ(log.lines.back(), "owned car_005");
    run.cars->ApplicationResume();
    run.save.harness.frames(1);
    EXPECT_EQ(log.lines.back(), "purchased car_005");
}

// The old-version store mirrors each car at every save, so it is the fallback copy of a torn car file.
TEST(ManagerCarInfo, AnUnreadableCarFileTakesOverTheOldVersionValues)
{
    const std::vector<GarageRow> garage = {FirstCarRow(), PricedRow("car_002", 2, 100)};
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    TempFolder data;
    {
        ProfileRun run(data.path(), garage);
        run.StartAndConsent();
        run.profile().AddCurrency(100, PlayerInfo::CurrencyInputSource::iap);
        ASSERT_TRUE(run.cars->PurchaseCar(CarID::car_002, RequirementType::currency));
        run.carRecord(CarID::car_002).SetCarBodyColor(red);
        run.carRecord(CarID::car_002).SetMetersDrivenWithThisCar(321.0f);
        run.save.SaveNow();
    }
    // Replaces the whole content of this one car's file with text that is no record. The stream is
    // a temporary, so the file is closed before the next run opens it.
    const auto tear = [&] { std::ofstream(data / "files/CarInfo_DAO_car_002.txt", std::ios::trunc) << "torn"; };
    tear();
    {
        ProfileRun run(data.path(), garage);
        run.Start();
        const CarInfo_DAO& record = run.carRecord(CarID::car_002);
        // The key carries the old number of the car: car_002 was 7.
        EXPECT_TRUE(record.owned()) << "from \"keyCar7keyCarBought\"";
        EXPECT_FLOAT_EQ(record.metersDrivenWithThisCar(), 321.0f);
        EXPECT_EQ(record.carBodyColor(), red);
    }
    // The file is torn again so that the third run also starts from an unreadable one, whatever
    // the second run wrote.
    tear();
    ProfileRun run(data.path(), garage);
    // The start is taken apart here: the old-version store can be changed only once the save
    // system runs, and it must be changed before the cars are initialized and read it.
    run.save.Start();
    // The second of the four parts is no number, so the colour as a whole is refused.
    ZAV_ObscuredPrefs::SetString("Car7Color", "1;x;0;1", true);
    run.playerData->Initialize(nullptr);
    run.cars->Initialize(nullptr);
    EXPECT_TRUE(run.save.harness->log().Contains("ZAV CarInfo.LoadLegacy4SavedData float.Parse"));
    EXPECT_EQ(run.carRecord(CarID::car_002).carBodyColor(), run.car(CarID::car_002).defaultCarPaintColor)
        << "a colour that does not parse leaves the colour as it was";
    // The bad colour does not stop the rest of the takeover; ownership still arrives.
    EXPECT_TRUE(run.carRecord(CarID::car_002).owned());
}

// The takeover belongs to the run's first binding of the car. A new configuration rebinds every car while the
// load error is still on record; what was driven and painted since the start must survive it.
TEST(ManagerCarInfo, ARebuildAfterATakeoverKeepsWhatWasDrivenAndPaintedSince)
{
    const std::vector<GarageRow> garage = {FirstCarRow(), PricedRow("car_002", 2, 100)};
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    const Color blue(0.0f, 0.0f, 1.0f, 1.0f);
    TempFolder data;
    {
        ProfileRun run(data.path(), garage);
        run.StartAndConsent();
        run.carRecord(CarID::car_002).SetCarBodyColor(red);
        run.carRecord(CarID::car_002).SetMetersDrivenWithThisCar(321.0f);
        run.save.SaveNow();
    }
    // The first run has ended with its scope, so it can no longer write over the torn file.
    std::ofstream(data / "files/CarInfo_DAO_car_002.txt", std::ios::trunc) << "torn";
    ProfileRun run(data.path(), garage);
    run.StartAndConsent();
    // An ASSERT, because without a takeover at the start the rebuild below would prove nothing.
    ASSERT_FLOAT_EQ(run.carRecord(CarID::car_002).metersDrivenWithThisCar(), 321.0f) << "taken over at the start";
    // The new values differ from the old-version ones, 1500 against 321 metres and blue against
    // red, so a second takeover would show in both checks.
    run.carRecord(CarID::car_002).SetMetersDrivenWithThisCar(1500.0f);
    run.carRecord(CarID::car_002).SetCarBodyColor(blue);

    // The rows are the same as before, so any change to the record could come only from the
    // rebuild itself.
    run.ApplyConfiguration(garage);
    EXPECT_FLOAT_EQ(run.carRecord(CarID::car_002).metersDrivenWithThisCar(), 1500.0f);
    EXPECT_EQ(run.carRecord(CarID::car_002).carBodyColor(), blue);
}

// A migration asked for by a store saved later than the files takes the old values over, but an old distance
// below the file's never lowers the car's metres.
TEST(ManagerCarInfo, ATakeoverNeverLowersTheCarsMetres)
{
    const std::vector<GarageRow> garage = {FirstCarRow(), PricedRow("car_002", 2, 100)};
    TempFolder data;
    {
        ProfileRun run(data.path(), garage);
        run.StartAndConsent();
        run.carRecord(CarID::car_002).SetMetersDrivenWithThisCar(900.0f);
        run.save.SaveNow();
    }
    ProfileRun run(data.path(), garage);
    run.save.Start();
    // A date in 2999 makes the store look newer than the files, which is what asks for the
    // migration although the car file is readable.
    ZAV_ObscuredPrefs::SetString(ZAV_ObscuredPrefs::kManagerTimeKey,
                                 DateTimeText::ToSaveText(DateTime(2999, 1, 1, 0, 0, 0)), true);
    // 7 is the old number of car_002. Its 100 metres lie below the 900 in the file.
    ZAV_ObscuredPrefs::SetInt("7keyDistanceDroveByCar", 100, true);
    run.playerData->Initialize(nullptr);
    run.cars->Initialize(nullptr);
    // Confirms that the migration was really asked for. Otherwise the 900 metres would remain
    // simply because nothing was taken over.
    ASSERT_TRUE(ZAV_ObscuredPrefs::ShouldLoadFromLegacy4());
    EXPECT_FLOAT_EQ(run.carRecord(CarID::car_002).metersDrivenWithThisCar(), 900.0f);
}
