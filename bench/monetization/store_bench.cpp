// Store screen costs, null backend, one core. Targets: showing the store with every block set up (six gem cards,
// four coin cards, five car-pack cards, the offers) under 3 ms; the scroll tracker that follows the player's
// scrolling within a block allocates nothing (reported as allocs_per_step, and an error when it is not 0).
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "content/garage/GarageTopbar.h"
#include "frame/LocalizationManager.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/store/InAppCurrency.h"
#include "monetization/store/InAppsManager.h"
#include "monetization/store/ShopTab.h"
#include "monetization/store/UIStore.h"
#include "platform/rect_transform.h"
#include "playerdata/ManagerBundlesData.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
// The garage's top bar and pages with a catalogue of six gem packs, four coin packs and five car packs.
struct StoreScene {
    StoreScene()
    {
        Engine& engine = harness.engine();
        InstallHeadlessUi(engine);
        harness.Spawn<LocalizationManager>();
        ManagerPlayerData& players = harness.Spawn<ManagerPlayerData>();
        players.profilePlayerInfo->playerPersistentData = &profile;
        harness.Spawn<ManagerBundlesData>();
        InAppsManager& inApps = harness.Spawn<InAppsManager>();
        const StoreItem gems[] = {StoreItem::minipack, StoreItem::smallpack, StoreItem::mediumpack,
                                  StoreItem::bigpack, StoreItem::megapack, StoreItem::supermegapack};
        auto& config = harness.Spawn<RemoteConfig>();
        config.inGameData = std::make_shared<RemoteData>();
        RemoteData& data = *config.inGameData;
        int order = 0;
        for (StoreItem item : gems) {
            inApps.inApps.push_back(std::make_shared<InAppCurrency>(item, ProductType::Consumable, "a", "i", "$0.99", 100, 10));
            data.abtest_shop_order.storeOrder.push_back({item, order++});
        }
        for (int k = 1; k <= 4; ++k) data.abtest_store.soft_packs.push_back({"soft_pack_" + std::to_string(k), 5000 * k, 50 * k, 0});
        for (int k = 1; k <= 5; ++k) {
            CarBundle& pack = data.abtest_car_bundles.car_bundles.emplace_back();
            pack.strBundleID = std::string(EnumName(static_cast<BundleID>(k)).value_or(""));
            pack.strItems = {"Car_00" + std::to_string(k)};
            pack.strPriceType = "currency";
            pack.basePrice = 1200;
            pack.standardDiscountedPrice = 900;
        }
        GameObject& safeArea = engine.CreateGameObject("SafeArea");
        safeArea.AddComponent<RectTransform>();
        BuildGarageTopbarAndPages(safeArea);
        store = safeArea.GetComponentInChildren<UIStore>(true);
        store->gameObject().SetActive(true);
        harness.frames(2);
    }

    GameHarness harness;
    PlayerInfo_DAO profile;
    UIStore* store = nullptr;
};
}  // namespace

static void BM_ShowStore(benchmark::State& state)
{
    StoreScene scene;
    for (auto _ : state) {
        scene.store->ConfigurePostShow([](NavScreen*) {});
        state.PauseTiming();
        scene.store->ConfigurePreHide([](NavScreen*) {});
        scene.harness.frames(1);
        state.ResumeTiming();
    }
    state.counters["blocks"] = static_cast<double>(scene.store->contentBlocks.size());
}
BENCHMARK(BM_ShowStore)->Unit(benchmark::kMillisecond);

// Scrolling within a block: the tracker compares the position with the tabs' thresholds and selects nothing new.
// A step across a threshold selects the next tab, which records its badge in the preferences (reported as
// allocs_per_tab_change, no target).
static void BM_ScrollTrackerStep(benchmark::State& state)
{
    StoreScene scene;
    UIStore& store = *scene.store;
    store.ConfigurePostShow([](NavScreen*) {});
    scene.harness.frames(1);
    store.ShopScrollMoved({0.0f, 0.5f});
    const float inFirstBlock = store.shopTabs[1]->perc * 0.9f;
    float x = 0.0f;
    AllocationCounter::allocations = 0;
    AllocationCounter::counting = true;
    long steps = 0;
    for (auto _ : state) {
        store.ShopScrollMoved({x, 0.5f});
        x = x >= inFirstBlock ? 0.0f : x + inFirstBlock / 50.0f;
        ++steps;
    }
    AllocationCounter::counting = false;
    const double perStep = static_cast<double>(AllocationCounter::allocations.load()) / static_cast<double>(steps);
    state.counters["allocs_per_step"] = perStep;
    state.counters["first_threshold"] = inFirstBlock;
    AllocationCounter::allocations = 0;
    AllocationCounter::counting = true;
    store.ShopScrollMoved({store.shopTabs[1]->perc, 0.5f});
    AllocationCounter::counting = false;
    state.counters["allocs_per_tab_change"] = static_cast<double>(AllocationCounter::allocations.load());
    if (perStep > 0.0) state.SkipWithError("the scroll tracker allocates");
}
BENCHMARK(BM_ScrollTrackerStep);
BENCHMARK_MAIN();
