// Costs of the world around the car. Targets: a warm pull plus push of a pooled prop under 1 µs; building the
// airport sector under 150 ms; a 60 s drive at 30 m/s along the city streets past the city's spawners with the
// car's prop sphere and the camera's three level-of-detail detector spheres (the High profile's radii), the
// world's frame (triggers, pulls and pushes, fades, watches) under 0.5 ms on average and 2 ms at worst
// (reported as the counters mean_ms and worst_ms of the whole frame, an upper bound).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "EngineHarness.h"
#include "content/Content.h"
#include "content/setup/GameLayers.h"
#include "content/sectors/WorldLayout.h"
#include "content/props/CityProps.h"
#include "content/props/PropLibrary.h"
#include "content/sectors/SectorBorders.h"
#include "content/sectors/SectorRig.h"
#include "frame/GameHost.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/scene_manager.h"
#include "playerdata/ManagerPlayerData.h"
#include "vehicle/visuals/Car_PropSphereDetection.h"
#include "world/props/PoolManager.h"
#include "world/props/PropElement.h"
#include "world/props/SceneryObjectSpawner.h"
#include "world/quality/PerformanceManager.h"

namespace {
void WarmPullAndPush(benchmark::State& state)
{
    SectorRig world;
    PropLibrary::BuildPools(world.game.engine());
    auto& spawner = world.game.Spawn<SceneryObjectSpawner>();
    world.game.frames(1);
    PoolManager& pools = *PoolManager::instance();
    PropElement* held = nullptr;
    const auto keep = [&held](PropElement* element) { held = element; };
    pools.PullPropElement(PropType::StreetLamp, &spawner, keep);
    pools.PushPropElement(PropType::StreetLamp, held);
    for (auto _ : state) {
        pools.PullPropElement(PropType::StreetLamp, &spawner, keep);
        pools.PushPropElement(PropType::StreetLamp, held);
    }
    benchmark::DoNotOptimize(held);
}
BENCHMARK(WarmPullAndPush);

void BuildAirport(benchmark::State& state)
{
    SectorRig world;
    SceneManager& scenes = world.game->scenes();
    for (auto _ : state) {
        scenes.LoadScene("LA_02_SceneAIRPORT");
        world.game.frames(1);   // the load and its first frame: an upper bound of the build
        state.PauseTiming();
        scenes.LoadScene("LV_00Start");
        world.game.frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BuildAirport)->Unit(benchmark::kMillisecond)->Iterations(5);

void CityDrive(benchmark::State& state)
{
    for (auto _ : state) {
        SectorRig world;
        Engine& engine = world.game.engine();
        SectorBorders::Build(engine);
        CityProps::Build(engine);
        GameObject& car = engine.CreateGameObject("Car");
        car.transform().SetPosition({WorldLayout::kCity.minX, 0.5f, WorldLayout::kMainAvenueZ - 1.75f});
        Rigidbody& body = car.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        GameObject& sphere = engine.CreateGameObject("PropSphereDetection", car.transform());
        SphereCollider& trigger = sphere.AddComponent<SphereCollider>();
        trigger.SetIsTrigger(true);
        trigger.SetRadius(45.0f);
        sphere.AddComponent<Car_PropSphereDetection>();
        for (const float radius : {120.0f, 70.0f, 35.0f}) {
            GameObject& detector = engine.CreateGameObject("LodDetector", car.transform());
            detector.SetLayer(GameLayers::kLodDetector);
            SphereCollider& volume = detector.AddComponent<SphereCollider>();
            volume.SetIsTrigger(true);
            volume.SetRadius(radius);
        }
        world.game.frames(2);
        body.SetVelocity({30.0f, 0.0f, 0.0f});
        double total = 0.0;
        double worst = 0.0;
        const int frames = 60 * 60;
        for (int i = 0; i < frames; ++i) {
            // Past the city's east edge the car turns back along the next street north.
            if (i == frames / 3) body.SetVelocity({-30.0f, 0.0f, 0.0f});
            const auto start = std::chrono::steady_clock::now();
            world.game.frames(1);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            total += ms;
            worst = std::max(worst, ms);
        }
        state.counters["mean_ms"] = total / frames;
        state.counters["worst_ms"] = worst;
    }
}
BENCHMARK(CityDrive)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
