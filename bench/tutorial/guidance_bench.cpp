// Zone guidance costs. Target on one core, null backend: one frame of the guidance in its worst case (the
// re-pick: eight candidates scored, the registry emptied and the nearest beacon registered again, the garage
// highlights set) with the on-screen marker of the registered beacon, under 20 us.
#include <benchmark/benchmark.h>

#include <vector>

#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "frame/ManagerScenes.h"
#include "platform/physics_collider.h"
#include "platform/ui_toolkit.h"
#include "tutorial/guidance/Beacon.h"
#include "tutorial/guidance/ZAV_ExteriorPaintGarage_SceneTrigger.h"
#include "tutorial/guidance/ZoneCinematicsController.h"
#include "ui/widgets/BeaconManager.h"

using ZUNO::FTUE::ZAV_ExteriorPaintGarage_SceneTrigger;
using ZUNO::FTUE::ZoneCinematicsController;

namespace {
// The collider goes on before the Beacon, so it is already there when the Beacon component is
// added. The returned Ref only points at the component, because its object was created through the
// engine.
Ref<Beacon> MakeBeacon(Engine& engine, const Vector3& at)
{
    GameObject& object = engine.CreateGameObject("Beacon");
    object.transform().SetPosition(at);
    object.AddComponent<SphereCollider>().SetIsTrigger(true);
    Beacon& beacon = object.AddComponent<Beacon>();
    beacon.data.autoDestroy = false;
    return Ref<Beacon>(beacon);
}
}  // namespace

static void BM_GuidanceRePickFrame(benchmark::State& state)
{
    GameHarness harness;
    InstallHeadlessUi(harness.engine());
    Engine& engine = harness.engine();
    engine.CreateGameObject("ManagerScenes").AddComponent<ManagerScenes>().currentGameMode = GameMode::Traffic;
    engine.CreateGameObject("UIActionPhaseLogic").AddComponent<UIActionPhaseLogic>();
    engine.CreateGameObject("BeaconManager").AddComponent<BeaconManager>();
    // Ids run from 1 to 5, cast straight to Garage_ID. Each garage gets a highlight object of its
    // own, so the guidance has five separate ones to set.
    for (int id = 1; id <= 5; ++id) {
        auto& garage = engine.CreateGameObject("Garage").AddComponent<ZAV_ExteriorPaintGarage_SceneTrigger>();
        garage.id = static_cast<ZAV_ExteriorPaintGarage_SceneTrigger::Garage_ID>(id);
        garage.highlight = &engine.CreateGameObject("Highlight");
    }
    auto& guidance = engine.CreateGameObject("ZoneCinematicsController").AddComponent<ZoneCinematicsController>();
    // The spots fix which candidate wins. Measured from the world origin, bGarageCity1 is closest
    // at about 184 (the root of 150² + 106²), then bGarageCity2 at about 272, then the two city
    // exits at about 500.
    guidance.bCityToAirport = MakeBeacon(engine, {500.0f, 1.0f, 0.0f});
    guidance.bCityToOffroad = MakeBeacon(engine, {0.0f, 1.0f, 500.0f});
    guidance.bOffroadToAirport = MakeBeacon(engine, {1100.0f, 1.0f, 490.0f});
    guidance.bAirportToOffroad = MakeBeacon(engine, {1100.0f, 1.0f, 510.0f});
    guidance.bGarageCity1 = MakeBeacon(engine, {-150.0f, 1.0f, 106.0f});
    guidance.bGarageCity2 = MakeBeacon(engine, {250.0f, 1.0f, -106.0f});
    guidance.bGarageOffroad = MakeBeacon(engine, {-7.0f, 1.0f, 700.0f});
    guidance.bGarageAirport = MakeBeacon(engine, {755.0f, 1.0f, 11.0f});
    GameObject& car = engine.CreateGameObject("Car");
    guidance.carTransform = car;
    // These frames run before the candidate list is filled by hand, so start-up work stays out of
    // the timing and comes before the assignment below.
    harness.frames(2);
    // Every candidate in play, as after both zones were visited with the garage still to come.
    guidance.beaconCandidates = {guidance.bCityToAirport, guidance.bCityToOffroad, guidance.bOffroadToAirport,
                                 guidance.bAirportToOffroad, guidance.bGarageCity1, guidance.bGarageCity2,
                                 guidance.bGarageOffroad, guidance.bGarageAirport};
    guidance.checkBeacons = true;
    for (auto _ : state) {
        // A normal frame would re-pick only once enough time or distance has built up. Putting
        // both counters at their thresholds and raising forceCheck again before each frame keeps
        // every timed iteration on the expensive path; set once before the loop, they could serve
        // the first frame only.
        guidance.etLastCheck = guidance.timeBetweenChecks;
        guidance.edLastCheck = guidance.distanceBetweenChecks;
        guidance.forceCheck = true;
        // A whole engine frame is timed, so the managers, garages and beacons created above count
        // towards the figure too.
        harness.frames(1);
    }
    benchmark::DoNotOptimize(guidance.currentBeacon.get());
}
BENCHMARK(BM_GuidanceRePickFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
