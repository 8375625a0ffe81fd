// Garage screen costs, null backend, one core. Targets: the carousel's cards for 25 cars built under 2 ms; one
// unlock decision (rows, buttons, offers) under 0.2 ms; a frame of the carousel's centring allocates nothing
// (reported as allocs_per_step, and an error when it is not 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "content/garage/GarageMenu.h"
#include "content/garage/GarageScreens.h"
#include "content/cars/TestCar.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "frame/LocalizationManager.h"
#include "frame/ManagerScenes.h"
#include "frame/Scenes.h"
#include "frontend/garage/UIGarage.h"
#include "frontend/garage/UIGarageScroll.h"
#include "frontend/garage/UIGarageScrollItem.h"
#include "frontend/garage/UIScrollReposition.h"
#include "frontend/menu/MainMenuLogic.h"
#include "platform/physics.h"
#include "playerdata/CarConfig.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ChallengeReq.h"
#include "playerdata/CurrencyReq.h"
#include "playerdata/HardCurrencyReq.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/MetersReq.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
constexpr int kCars = 25;

// The garage scene with 25 listed cars (every fifth owned), the menu running on the first and the garage shown.
struct GarageScene {
    GarageScene()
    {
        Engine& engine = harness.engine();
        // Physics, interface, templates and screens are registered before LoadScene, which runs
        // BuildGarageMenu. The managers are spawned only after it, because a scene load clears
        // what is there.
        AddPhysics(engine);
        InstallHeadlessUi(engine);
        RegisterTestCar(engine);
        RegisterGarageDisplayCar(engine);
        RegisterGarageScreens(engine);
        engine.scenes().RegisterScene(SceneName(Scenes::LA_01_GarageMenu_01), 3, BuildGarageMenu);
        engine.scenes().LoadScene(SceneName(Scenes::LA_01_GarageMenu_01));
        harness.frames(1);
        // The services the decision reads, present as in the game (a missing one is searched for at each use).
        harness.Spawn<ManagerScenes>();
        harness.Spawn<ManagerChallengeData>();
        harness.Spawn<LocalizationManager>();
        cars = &harness.Spawn<ManagerCarInfo>();
        ManagerPlayerData& players = harness.Spawn<ManagerPlayerData>();
        players.GetDefaultPlayerInfo().playerPersistentData = &profile;
        // Car IDs and garage order both run from 1 to 25. The cars are listed before the menu
        // selects car_001 and before the garage screen, whose carousel shows them, is opened.
        for (int i = 0; i < kCars; ++i) AddCar(static_cast<CarID>(i + 1), i + 1, players);
        profile.SetSelectedCar(CarID::car_001);
        MainMenuLogic* menu = MainMenuLogic::instance();
        menu->Initialize();
        menu->SetSelectedCar(CarID::car_001, true);
        garage = UINavigationManager::instance()->ShowScreen<UIGarage>();
        // A second of frames lets the opened screen settle before the carousel is looked up and
        // anything is timed.
        harness.seconds(1.0);
        carousel = harness->FindObjectOfType<UIGarageScroll>();
    }
    void AddCar(CarID id, int order, ManagerPlayerData& players)
    {
        // The vector holds pointers, not the records themselves, so when it grows the records stay
        // where they are and the plain pointers handed to earlier cars remain valid.
        records.push_back(std::make_unique<CarInfo_DAO>());
        // Orders 1, 6, 11, 16 and 21 are owned, five cars in all. The selected car_001 is one of
        // them; car_003, used for the unlock decision, is not.
        records.back()->SetOwned(order % 5 == 1);
        auto& car = cars->carInfoList.emplace_back(std::make_unique<CarInfo>(id, "Car"));
        car->carPrice = std::make_shared<CarConfig>();
        car->carPrice->isActive = true;
        car->carPrice->garageOrder = order;
        // A list of three groups, the first with two requirements and the others with one.
        // Together they put four kinds of requirement in front of each decision.
        car->carPrice->requirements = {
            {std::make_shared<MetersReq>(5000, "car_001"), std::make_shared<ChallengeReq>(ChallengeID::radar_1, id)},
            {std::make_shared<CurrencyReq>(900, "car_001")},
            {std::make_shared<HardCurrencyReq>(50, "car_001")}};
        car->carPersistentData = records.back().get();
        car->currentPlayerInfo = players.profilePlayerInfo;
    }

    GameHarness harness;
    PlayerInfo_DAO profile;
    std::vector<std::unique_ptr<CarInfo_DAO>> records;
    // These three do not own anything: the objects live in the harness's engine, and the pointers
    // are set during construction.
    ManagerCarInfo* cars = nullptr;
    UIGarage* garage = nullptr;
    UIGarageScroll* carousel = nullptr;
};
}  // namespace

static void BM_CarouselFor25Cars(benchmark::State& state)
{
    GarageScene scene;
    for (auto _ : state) {
        // Each call builds all the cards again. The frame that removes the old ones runs with the
        // timer paused, so it is not measured and the old cards do not pile up.
        scene.carousel->Init();
        state.PauseTiming();
        scene.harness.frames(1);   // the replaced cards go at the end of the frame
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(scene.carousel->items.size());
}
BENCHMARK(BM_CarouselFor25Cars)->Unit(benchmark::kMillisecond);

static void BM_UnlockDecisionOfALockedCar(benchmark::State& state)
{
    GarageScene scene;
    // 3 % 5 is 3, so this car is not owned and its requirements have to be worked out. The two
    // frames that follow run before the timing starts.
    MainMenuLogic::instance()->SetSelectedCar(CarID::car_003, false);
    scene.harness.frames(2);
    // Nothing changes between calls, so each iteration repeats the same full decision.
    for (auto _ : state) scene.garage->UpdateCarRequirements();
}
BENCHMARK(BM_UnlockDecisionOfALockedCar)->Unit(benchmark::kMicrosecond);

static void BM_CentringStep(benchmark::State& state)
{
    GarageScene scene;
    UIScrollReposition& reposition = *scene.carousel->scrollReposition;
    // With steps of 0.016 it would take 62.5 billion of them to use up this time, so every
    // measured step is one in the middle of a centring.
    reposition.timeToCenter = 1.0e9f;   // a centring that never ends
    // Index 20 is the twenty-first card, so this needs kCars to be at least 21. It lies far from
    // the first car, which leaves a long way to scroll.
    scene.carousel->SelectScrollItem(*scene.carousel->items[20], false);
    // Reset after the selection, so that whatever starting the centring allocates is not charged
    // to the steps.
    AllocationCounter::allocations = 0;
    AllocationCounter::counting = true;
    long steps = 0;
    for (auto _ : state) {
        reposition.Step(0.016f);
        ++steps;
    }
    AllocationCounter::counting = false;
    // The benchmark loop runs at least once, so steps is not zero. The division is in floating
    // point: one allocation in 1,000 steps gives 0.001, which still fails the check below.
    const double perStep = static_cast<double>(AllocationCounter::allocations.load()) / static_cast<double>(steps);
    state.counters["allocs_per_step"] = perStep;
    if (perStep > 0.0) state.SkipWithError("the centring step allocates");
}
BENCHMARK(BM_CentringStep);
BENCHMARK_MAIN();
