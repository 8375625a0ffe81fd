// The city's traffic around a parked player: a fleet (the argument: 50, 100, 200 or 400 cars) kept in the
// spawner's ring (10 to 290 m from the player) by the game's own spawn passes, the nearest three in ten of them
// on wheel physics (60 of 200) and the others gliding kinematically, so the cost per car reads against the count. The player's car stands at the kerb of the main avenue halfway along a block, clear of every
// lane and junction, so the fleet flows past it (parked inside a junction it would hold all four approaches, and
// the queues would keep growing into the close range while the steps are timed). The scene has the game's layers
// and collision matrix, its ground on the ground layer and its zones on "DetectPlayer". Set-up, not measured: a minute
// of driving, the first seconds with a spawn pass every frame so the ring fills; then the close range is set
// between the 60th and the 61st nearest car that can change to its wheels, and the spawner's range check moves
// each car to its physics before the steps are timed. The fleet's few super simple cars push their bodies without
// wheels at any range: they count as active, not as dynamic ("dynamic_cars" counts the cars whose body is really
// on its wheel colliders when the timing starts).
// Targets on one core: the AI, route and spawner work of a physics step under 2.5 us per car ("us_per_car_ai"),
// the whole step with the physics of the dynamic cars under 7.5 us per car ("us_per_car_step"), no allocation in
// the step ("allocations_per_step" must read 0), and no car running off the end of its planned route
// ("route_ends", the "not switching2!" lines of the whole run, must read 0). "active_cars" should read about the
// fleet size and "dynamic_cars" about three in ten of it; "closer_range" is the close range that gave them, in m.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "EngineHarness.h"
#include "content/setup/GameLayers.h"
#include "content/sectors/WorldLayout.h"
#include "content/sectors/SectorKit.h"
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
#include "world/traffic/ZAVInputGetTrafficAILow.h"
#include "world/traffic/ZAVTrafficZoneTrigger.h"
#include "AllocationCounter.h"

namespace {
using AllocationCounter::counting;
using AllocationCounter::allocations;
constexpr float kStep = 1.0f / 50.0f;
constexpr int kWheelCarsPerTen = 3;
constexpr double kFillSeconds = 10.0;    // a spawn pass every frame
constexpr double kDriveSeconds = 50.0;   // then the game's own pass rates
constexpr double kSwitchSeconds = 2.0;   // the range check reaches every car and the switched ones settle
constexpr Vector3 kParkedAt{0.5f * WorldLayout::kBlockSize, 0.7f,
                            WorldLayout::kMainAvenueZ - WorldLayout::kRoadHalfWidth - 1.0f};

double Microseconds(std::chrono::steady_clock::duration span)
{
    return std::chrono::duration<double, std::micro>(span).count();
}

// Runs the fleet with a spawn pass and a scan for spawn points every frame, then puts the spawner's rates back.
void DriveWithFastPasses(EngineHarness& harness, TSTrafficSpawner& spawner, double seconds)
{
    const float farRate = spawner.refreshFarRate, nearRate = spawner.refreshNearRate, gap = spawner.refreshTime;
    spawner.refreshFarRate = spawner.refreshNearRate = spawner.refreshTime = 0.0f;
    harness.seconds(seconds, kStep);
    spawner.refreshFarRate = farRate;
    spawner.refreshNearRate = nearRate;
    spawner.refreshTime = gap;
}

std::vector<TSTrafficAI*> ActiveCars(const TSTrafficSpawner& spawner)
{
    std::vector<TSTrafficAI*> active;
    for (const Ref<TSTrafficAI>& car : spawner.TrafficCars()) {
        if (car && car->gameObject().activeSelf()) active.push_back(car.get());
    }
    return active;
}

bool OnWheels(const TSTrafficAI& car)
{
    const ZAVInputGetTrafficAILow* adapter = car.simplePhysicsBehaviour;
    const Rigidbody* body = adapter ? adapter->rigidBody : nullptr;
    return body && !adapter->basicPhysics && !body->isKinematic();
}

// Halfway between the `count`th and the next nearest car that can change to its wheels.
float RangeHolding(const std::vector<TSTrafficAI*>& active, Vector3 centre, int count)
{
    std::vector<float> distances;
    for (const TSTrafficAI* car : active) {
        if (car->simplePhysicsBehaviour) distances.push_back((car->transform().position() - centre).magnitude());
    }
    if (distances.empty()) return 0.0f;
    if (distances.size() <= std::size_t(count)) return *std::max_element(distances.begin(), distances.end()) + 1.0f;
    std::nth_element(distances.begin(), distances.begin() + count, distances.end());
    const float outer = distances[std::size_t(count)];
    const float inner = *std::max_element(distances.begin(), distances.begin() + count);
    return 0.5f * (inner + outer);
}
}  // namespace

static void BM_CityTrafficStep(benchmark::State& state)
{
    const int fleet = static_cast<int>(state.range(0));
    const int wheelCars = fleet * kWheelCarsPerTen / 10;
    EngineHarness harness;
    harness.engine().random().InitState(23);   // every run measures the same fleet
    AddPhysics(harness.engine());
    GameLayers::Register(harness.engine());
    GameObject& ground = harness->CreateGameObject("Ground");
    ground.SetLayer(SectorKit::kGroundLayer);
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({3000, 1, 3000});
    GameObject& player = harness->CreateGameObject("PlayerCar");
    player.SetLayer(13);
    player.transform().SetPositionAndRotation(kParkedAt, Quaternion::LookRotation(WorldLayout::kCitySpawnForward));
    player.AddComponent<Rigidbody>().SetIsKinematic(true);
    player.AddComponent<BoxCollider>().SetSize({1.8f, 1.4f, 4.2f});
    GameObject& trafficObjects = harness->CreateGameObject("TrafficObjects");
    TrafficContent::Objects traffic = TrafficContent::Build(harness.engine(), trafficObjects);
    traffic.cityZone->car = &player;
    TSTrafficSpawner& spawner = *traffic.spawner;
    spawner.amount = fleet;
    spawner.despawnDistance = spawner.MaxDistance() + spawner.Offset();   // a car leaves where the ring ends
    std::atomic<long> routeEnds{0};
    const int routeEndWatch = harness.engine().log().AddThreadedCallback([&](const std::string& message, const std::string&, LogType) {
        if (message == "not switching2!") ++routeEnds;
    });
    harness.frames(2, kStep);
    traffic.cityZone->Enable();   // the zone's own switch, as when the car enters it
    DriveWithFastPasses(harness, spawner, kFillSeconds);
    harness.seconds(kDriveSeconds, kStep);
    spawner.closerRange = RangeHolding(ActiveCars(spawner), player.transform().position(), wheelCars);
    harness.seconds(kSwitchSeconds, kStep);

    const std::vector<TSTrafficAI*> active = ActiveCars(spawner);
    const auto dynamic =
        std::count_if(active.begin(), active.end(), [](const TSTrafficAI* car) { return OnWheels(*car); });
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
    state.counters["closer_range"] = spawner.closerRange;
    state.counters["allocations_per_step"] = static_cast<double>(allocations.load()) / static_cast<double>(steps);
    state.counters["route_ends"] = static_cast<double>(routeEnds.load());
}
BENCHMARK(BM_CityTrafficStep)->ArgName("fleet")->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
