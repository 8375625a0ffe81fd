// The city's traffic around a parked player: 200 cars in the ring, those within the close range on wheel
// physics, the rest gliding. Targets on one core: the AI, route and spawner work of a physics step under 2.5 us
// per car ("us_per_car_ai"), the whole step with the physics of the dynamic cars under 7.5 us per car
// ("us_per_car_step"), no allocation in the step ("allocations_per_step" must read 0), and no car running off the
// end of its planned route ("route_ends", the "not switching2!" lines of the whole run, must read 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

#include "EngineHarness.h"
#include "content/WorldLayout.h"
#include "content/traffic/TrafficContent.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/random.h"
#include "platform/transform.h"
#include "world/traffic/TSNavigation.h"
#include "world/traffic/TSTrafficAI.h"
#include "world/traffic/TSTrafficSpawner.h"
#include "world/traffic/ZAVTrafficZoneTrigger.h"
#include "AllocationCounter.h"

namespace {
using AllocationCounter::counting;
using AllocationCounter::allocations;
constexpr float kStep = 1.0f / 50.0f;

double Microseconds(std::chrono::steady_clock::duration span)
{
    return std::chrono::duration<double, std::micro>(span).count();
}
}  // namespace

static void BM_CityTrafficStep(benchmark::State& state)
{
    EngineHarness harness;
    harness.engine().random().InitState(23);   // every run measures the same fleet
    AddPhysics(harness.engine());
    GameObject& ground = harness->CreateGameObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({3000, 1, 3000});
    GameObject& player = harness->CreateGameObject("PlayerCar");
    player.SetLayer(13);
    player.transform().SetPosition(WorldLayout::kCitySpawnPosition + Vector3(0, 0.7f, 0));
    player.AddComponent<Rigidbody>().SetIsKinematic(true);
    player.AddComponent<BoxCollider>().SetSize({1.8f, 1.4f, 4.2f});
    GameObject& trafficObjects = harness->CreateGameObject("TrafficObjects");
    TrafficContent::Objects traffic = TrafficContent::Build(harness.engine(), trafficObjects);
    traffic.cityZone->car = &player;
    TSTrafficSpawner& spawner = *traffic.spawner;
    spawner.amount = 200;
    spawner.closerRange = static_cast<float>(state.range(0));
    std::atomic<long> routeEnds{0};
    const int routeEndWatch = harness.engine().log().AddThreadedCallback([&](const std::string& message, const std::string&, LogType) {
        if (message == "not switching2!") ++routeEnds;
    });
    harness.frames(2, kStep);
    traffic.cityZone->Enable();   // the zone's own switch, as when the car enters it
    harness.seconds(90.0, kStep);

    std::vector<TSTrafficAI*> active;
    int dynamic = 0;
    for (const Ref<TSTrafficAI>& car : spawner.TrafficCars()) {
        if (!car || !car->gameObject().activeSelf()) continue;
        active.push_back(car.get());
        dynamic += car->simplePhysics ? 0 : 1;
    }
    double aiMicros = 0.0, stepMicros = 0.0;
    long steps = 0;
    allocations = 0;
    counting = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (TSTrafficAI* car : active) {
            car->NavigateToWaypoints()->NavigateToWaypoints();
            car->Step(car->carSpeed(), kStep);
        }
        spawner.CorUpdate();
        const auto aiDone = std::chrono::steady_clock::now();
        harness.frames(1, kStep);
        const auto stepDone = std::chrono::steady_clock::now();
        aiMicros += Microseconds(aiDone - start);
        stepMicros += Microseconds(stepDone - aiDone);
        ++steps;
    }
    counting = false;
    harness.engine().log().RemoveCallback(routeEndWatch);
    const double cars = active.empty() ? 1.0 : static_cast<double>(active.size());
    state.counters["us_per_car_ai"] = aiMicros / static_cast<double>(steps) / cars;
    state.counters["us_per_car_step"] = stepMicros / static_cast<double>(steps) / cars;
    state.counters["active_cars"] = static_cast<double>(active.size());
    state.counters["dynamic_cars"] = static_cast<double>(dynamic);
    state.counters["allocations_per_step"] = static_cast<double>(allocations.load()) / static_cast<double>(steps);
    state.counters["route_ends"] = static_cast<double>(routeEnds.load());
}
BENCHMARK(BM_CityTrafficStep)->Arg(25)->Arg(80)->ArgName("closerRange")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
