// The garage scene's preparation headless (null backend, physics): 25 catalogue cars put into the pool one
// every third frame and photographed one after another, until the menu logic reports the garage ready. The
// counter max_frame_ms is the longest single frame of the run. Target: no frame above 8 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "content/cars/CarTemplates.h"
#include "content/garage/GarageMenu.h"
#include "customization/thumbnails/CustomThumbnails.h"
#include "frame/PostInitializationController.h"
#include "frame/Scenes.h"
#include "frontend/menu/MainMenuLogic.h"
#include "platform/physics.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"

namespace {
constexpr int kCars = 25;

void BM_GaragePreInitialization(benchmark::State& state)
{
    double longestFrame = 0.0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetRunWideState();
        GameHarness harness;
        AddPhysics(harness.engine());
        InstallHeadlessUi(harness.engine());
        RegisterCarTemplates(harness.engine());
        RegisterGarageDisplayCar(harness.engine());
        harness->scenes().RegisterScene(SceneName(Scenes::LA_01_GarageMenu_01), 3, BuildGarageMenu);
        harness->scenes().LoadScene(SceneName(Scenes::LA_01_GarageMenu_01));
        if (auto* continuation = harness->FindObjectOfType<PostInitializationController>()) {
            harness->DestroyImmediate(*continuation);
        }
        auto& catalogue = harness.Spawn<ManagerCarInfo>();   // after the load, which clears the scene
        for (int i = 0; i < kCars; ++i) {
            const CarTemplateData& car = AllCarTemplates()[static_cast<std::size_t>(i)];
            catalogue.carInfoList.push_back(std::make_unique<CarInfo>(car.carID, car.templateName));
        }
        for (const auto& car : catalogue.carInfoList) catalogue.orderedAciveCarList.push_back(car.get());
        harness.frames(1);
        bool ready = false;
        MainMenuLogic::PreInitializationComplete.Add(EventKey::Explicit(&ready), [&ready] { ready = true; });
        state.ResumeTiming();
        MainMenuLogic::instance()->PreInitialize();
        while (!ready && frames < 100000) {
            const auto start = std::chrono::steady_clock::now();
            harness.frames(1);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longestFrame = std::max(longestFrame, ms);
            ++frames;
        }
        state.PauseTiming();
        ResetRunWideState();
        state.ResumeTiming();
    }
    state.counters["max_frame_ms"] = longestFrame;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GaragePreInitialization)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

BENCHMARK_MAIN();
