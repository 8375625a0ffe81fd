// Economy costs, one core. Targets: the per-tick reward step (the time reward and a calendar of 30 days) under
// 5 us; IsThereNewContent over 32 cars with items of every kind, nothing new among them, under 50 us;
// GetBundleOwned of a pack of two cars and two skins under 2 us.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "customization/model/CarInventory.h"
#include "frame/InternetTimeUtility.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManagerImpl.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/log.h"
#include "playerdata/CarBundle.h"
#include "playerdata/CarConfig.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerNewItems.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerRewards.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/TimeRewardInfo.h"

namespace {
// Shared by the inventory and the garage, so both cover the same car ids, 0 to 31.
constexpr int kCars = 32;

void BM_RewardTick(benchmark::State& state)
{
    ResetRunWideState();
    GameHarness harness;
    harness->log().SetHandler(nullptr);
    PlayerInfo_DAO record;
    ManagerPlayerData& players = harness.Spawn<ManagerPlayerData>();
    // The profile only borrows this local record, which is why the pointer is cleared again at the
    // end of the function.
    players.profilePlayerInfo->playerPersistentData = &record;
    GameObject& clockObject = harness->CreateGameObject("TimeManager");
    InternetTimeUtility& utility = clockObject.AddComponent<InternetTimeUtility>();
    clockObject.AddComponent<TimeManagerImpl>().internetTimeUtiliy = &utility;
    utility.timeFromInternet = DateTime(2026, 5, 14, 12, 0, 0);
    RemoteConfig& config = harness.Spawn<RemoteConfig>();
    config.inGameData = std::make_shared<RemoteData>();
    for (int day = 1; day <= 30; ++day) {
        // Days count from 1, and the amount is passed as text: day 1 carries "100" and 201, day 30
        // carries "3000" and 230.
        config.inGameData->abtest_daily_reward.daily_rewards.push_back(
            {day, "currency_soft", std::to_string(day * 100), "None", "", 200 + day});
    }
    config.inGameData->abtest_daily_reward.Initialize(harness->log());
    config.inGameData->abtest_retention_rewards.rewardsInfo = {
        std::make_shared<TimeRewardInfo>(RewardType::time, 102, 1.0e9f, 300)};
    ManagerRewards& rewards = harness.Spawn<ManagerRewards>();
    rewards.Initialize(nullptr);
    // No frame runs inside the loop, so the timing holds nothing but this one call.
    for (auto _ : state) rewards.CheckDailyRewardStatus(1.0f);
    benchmark::DoNotOptimize(rewards.nextDailyRewardIndex);
    // The record was declared after the harness and is destroyed before it, so the pointer is
    // dropped here to keep the harness's teardown from reaching a dead record.
    players.profilePlayerInfo->playerPersistentData = nullptr;
}
BENCHMARK(BM_RewardTick);

// Every car with four items of each of the eight kinds.
Customization::CarInventory FullInventory()
{
    using namespace Customization;
    CarInventory inventory;
    for (int car = 0; car < kCars; ++car) {
        CarInventoryItem entry(static_cast<CarID>(car));
        // The id joins car and index, so it is unique across the garage: car 3, index 2 gives
        // "paint_item_3_2". Wheels are the exception: they take ids 1 to 4 on every car. In all
        // this makes 32 x 4 x 8 = 1,024 items.
        for (int i = 0; i < 4; ++i) {
            const std::string id = "item_" + std::to_string(car) + "_" + std::to_string(i);
            entry.bodyModule.AddItem(CarColor("paint_" + id, i));
            entry.wheelColorModule.AddItem(WheelColor("rim_" + id, i));
            entry.wheelModule.AddItem(Wheel(static_cast<WheelID>(i + 1), i));
            entry.caliperModule.AddItem(Caliper("caliper_" + id, i));
            entry.glassWindowTintModule.AddItem(GlassWindowTint("tint_" + id, i));
            entry.skinModule.AddItem(Skin("skin_" + id, i));
            entry.tireSmokeModule.AddItem(TireSmoke("smoke_" + id, i));
            entry.neonModule.AddItem(Neon("neon_" + id, i));
        }
        inventory.carCustomizationItems.push_back(std::move(entry));
    }
    return inventory;
}

// 32 active cars, every second one owned, each with the skins of its pack entries bought.
struct Garage {
    // Cars are added in order from 0, so the index into the records equals the car id, which the
    // benchmarks rely on when they pick a record. The manager belongs to the harness, so the
    // harness must outlive the garage.
    explicit Garage(GameHarness& harness) : cars(harness.Spawn<ManagerCarInfo>())
    {
        for (int id = 0; id < kCars; ++id) {
            auto& car = cars.carInfoList.emplace_back(std::make_unique<CarInfo>(static_cast<CarID>(id), "Car"));
            car->carPersistentData = &records.emplace_back();
            car->carPrice->isActive = true;
            car->carPrice->garageOrder = id + 1;
            // Even ids are owned, which makes 16 of the 32.
            records.back().SetOwned(id % 2 == 0);
        }
    }
    ManagerCarInfo& cars;
    // A deque, because each car keeps a pointer to its record: adding at the end of a deque leaves
    // earlier elements in place, while a growing vector would move them.
    std::deque<CarInfo_DAO> records;
};

// Measures the answer "nothing new", where no early hit can cut the search short. The inventory is
// registered before the harness is built.
void BM_IsThereNewContent(benchmark::State& state)
{
    ResetRunWideState();
    Customization::CarInventory::RegisterResource(FullInventory);
    GameHarness harness;
    harness->log().SetHandler(nullptr);
    const Garage garage(harness);
    ManagerNewItems& items = harness.Spawn<ManagerNewItems>();
    // None of these ids occurs in the garage: its paints are named like "paint_item_0_0", so
    // "paint_none" matches nothing.
    items.newItemsConfig = NewItemsPlus_SO({"car_999", "paint_none", "skin_none"});
    // The untimed first call checks the expected answer and also takes on any work done only once.
    // If it finds something new, the benchmark is marked as failed and the timed loop does not
    // run.
    bool any = items.IsThereNewContent();
    if (any) state.SkipWithError("nothing of the garage is new");
    for (auto _ : state) {
        any = items.IsThereNewContent();
        benchmark::DoNotOptimize(any);
    }
    // The registration is static and would outlast this function, so it is undone for the
    // benchmarks that follow.
    Customization::CarInventory::RegisterResource(nullptr);
}
BENCHMARK(BM_IsThereNewContent);

// Times the ownership check of a four-entry pack whose two cars are in different states: car 6 is
// owned, car 9 is not.
void BM_GetBundleOwned(benchmark::State& state)
{
    ResetRunWideState();
    GameHarness harness;
    harness->log().SetHandler(nullptr);
    Garage garage(harness);
    garage.records[6].SetPurchasedSkins({"Car_006_Skin_04", "Car_006_Skin_06"});
    // Id 9 is odd, so the garage left this car unowned; it is only marked as ready to claim.
    garage.records[9].SetReadyToClaim(true);
    CarBundle pack;
    pack.strBundleID = "bundle_greenlight";
    pack.strItems = {"Car_006", "Car_006_Skin_06", "Car_009", "Car_009_Skin_05"};
    for (auto _ : state) {
        const bool owned = pack.GetBundleOwned();
        benchmark::DoNotOptimize(owned);
    }
}
BENCHMARK(BM_GetBundleOwned);
}  // namespace

BENCHMARK_MAIN();
