// The traffic spawner: the pooled fleet that never loses a car, one car per pass up to `amount`, the physics
// range, the cars kept for scripted events, and spawn points held by a light.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TrafficRig.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "world/traffic/TSTrafficSpawner.h"
#include "world/traffic/ZAVInputGetTrafficAILow.h"

namespace {

// A spawner at the origin works two opposite lanes with a fleet built from a registered template.
// The fleet is made during the rig's first frame; after that, passes bring parked cars onto the
// road and send distant ones back to parking, switching them on and off instead of creating and
// destroying them. Tests either let harness time run the passes or call the steps themselves,
// refreshing the car positions before the range check. The last test hands the lane scan to a
// worker thread and checks that it ends with the spawner.
constexpr const char* kSpawnerCarTemplate = "TS_test_car";
// The place where cars out of traffic are kept, compared exactly when the fleet is parked.
const Vector3 kParked{50000, 50000, 50000};

struct SpawnerRig {
    TrafficRig road;
    TSTrafficSpawner* spawner = nullptr;

    // A straight 560 m lane each way through the origin, where the spawner stands.
    explicit SpawnerRig(int amount, float initialNotSpawningRadius = 10.0f, int missingKindFrequency = 0)
    {
        road.AddLane({-280, 0, 0}, {280, 0, 0});
        road.AddLane({280, 0, 4}, {-280, 0, 4});
        road.Bake();
        // The template has to be registered before the first frame, because the spawner creates
        // its cars by this name while it starts up.
        road.harness->RegisterTemplate(kSpawnerCarTemplate, [](GameObject& root) {
            root.AddComponent<Rigidbody>().SetIsKinematic(true);
            root.AddComponent<BoxCollider>().SetSize({1.8f, 1.5f, 4.0f});
            root.AddComponent<TSTrafficAI>();
            root.AddComponent<TSNavigation>();
            root.AddComponent<ZAVInputGetTrafficAILow>();
        });
        GameObject& object = road.harness->CreateGameObject("Spawner");
        spawner = &object.AddComponent<TSTrafficSpawner>();
        // All settings go in before the frame at the end of the constructor, which builds the
        // fleet from them.
        spawner->manager = &road.manager;
        spawner->amount = amount;
        spawner->initialNotSpawningRadius = initialNotSpawningRadius;
        spawner->cars = {{kSpawnerCarTemplate, amount - missingKindFrequency}};
        // The kind without a template goes first, so the kinds after it must survive its failure.
        // With amount 8 and 3 missing, the list asks for 3 that never come and 5 real cars.
        if (missingKindFrequency > 0) {
            spawner->useFixedCarList = true;
            spawner->cars.insert(spawner->cars.begin(), {"TS_never_delivered", missingKindFrequency});
        }
        road.harness.frames(1);
    }
    int Active() const { return spawner->GetTotalActiveCars(); }
    // Scans lane points only, which covers this road, since the rig connects no lanes.
    bool AnyPointHeldBy(int id)
    {
        for (const TSLaneInfo& lane : road.manager.lanes) {
            for (const TSPoints& point : lane.points) {
                if (point.reservationID == id) return true;
            }
        }
        return false;
    }
};

}  // namespace

TEST(TrafficSpawner, KeepsItsWholeFleetAndParksTheRestFarAway)
{
    SpawnerRig rig(8, 10.0f, 3);
    TSTrafficSpawner& spawner = *rig.spawner;
    ASSERT_TRUE(spawner.Initialized());
    EXPECT_EQ(spawner.TrafficCars().size(), 5u) << "a kind without a template leaves the others";
    EXPECT_GT(spawner.GetTotalActiveCars(), 0);
    const std::size_t fleet = spawner.TrafficCars().size();
    rig.road.harness.seconds(8.0);
    // Far cars leave traffic: moving every active car out of range parks them all.
    for (const Ref<TSTrafficAI>& car : spawner.TrafficCars()) {
        // 1000 m to the side is far from both lanes and from the spawner at the origin.
        if (car->gameObject().activeSelf()) car->transform().SetPosition({0, 0, 1000});
    }
    // Positions are refreshed first, so that the range check meets the cars where they were just
    // put.
    spawner.UpdateCarPositions();
    spawner.CheckFarCarsSingleThread();
    EXPECT_EQ(spawner.GetTotalActiveCars(), 0);
    // Inactive objects are counted too: the parked cars must still exist.
    EXPECT_EQ(rig.road.harness->FindObjectsOfType<TSTrafficAI>(true).size(), fleet) << "no car destroyed";
    for (std::size_t i = 0; i < fleet; ++i) {
        TSTrafficAI& car = *spawner.TrafficCars()[i];
        EXPECT_TRUE(spawner.IsParked(static_cast<int>(i)));
        EXPECT_FALSE(car.gameObject().activeSelf());
        EXPECT_EQ(car.transform().position(), kParked);
        EXPECT_FALSE(rig.AnyPointHeldBy(car.NavigateToWaypoints()->myID)) << "a parked car holds no road point";
        EXPECT_EQ(&car.transform().parent()->gameObject(), spawner.TrafficCarsContainer());
    }
}

TEST(TrafficSpawner, PlacesAtMostOneCarAPassAndNoneWhileAtItsAmount)
{
    SpawnerRig rig(6, 1.0e6f);   // no car near enough for the initial population
    TSTrafficSpawner& spawner = *rig.spawner;
    ASSERT_EQ(spawner.TrafficCars().size(), 6u);
    ASSERT_EQ(rig.Active(), 0);
    int previous = 0;
    for (int pass = 0; pass < 15; ++pass) {
        // Each round gives the spawner time for one pass, and the count may rise by at most one in
        // it.
        rig.road.harness.seconds(0.21);
        EXPECT_LE(rig.Active() - previous, 1) << "pass " << pass;
        previous = rig.Active();
    }
    // Only a lower bound over the 15 rounds, because a pass may place no car.
    EXPECT_GE(rig.Active(), 3);
    const int before = rig.Active();
    // The amount is now one below the cars already on the road. The spawner is over its limit and
    // must neither add nor remove.
    spawner.amount = before - 1;
    rig.road.harness.seconds(2.0);
    EXPECT_EQ(rig.Active(), before) << "a lower amount removes no car and places none";
}

TEST(TrafficSpawner, CloserRangeChoosesWheelPhysicsOrTheGlide)
{
    // With range 0 every car is outside and glides. With 1000 m every car is inside, as the lanes
    // end 280 m from the spawner.
    struct Case { float closerRange; bool kinematic; };
    for (const Case c : {Case{0.0f, true}, Case{1000.0f, false}}) {
        SpawnerRig rig(6);
        // Cars placed during the rig's first frame were judged by the earlier range, so the passes
        // of the next second have to judge them again.
        rig.spawner->closerRange = c.closerRange;
        rig.road.harness.seconds(1.0);
        rig.spawner->CheckFarCarsSingleThread();   // the range of a car placed in the last pass comes with the next
        ASSERT_GT(rig.Active(), 0);
        for (const Ref<TSTrafficAI>& car : rig.spawner->TrafficCars()) {
            if (!car->gameObject().activeSelf()) continue;
            EXPECT_EQ(car->simplePhysics, c.kinematic) << "closerRange " << c.closerRange;
            EXPECT_EQ(car->GetComponent<Rigidbody>()->isKinematic(), c.kinematic) << "closerRange " << c.closerRange;
        }
    }
}

TEST(TrafficSpawner, CarKeptForAnEventIsNeverTakenOutByDistance)
{
    SpawnerRig rig(6);
    TSTrafficSpawner& spawner = *rig.spawner;
    std::vector<TSTrafficAI*> active;
    for (const Ref<TSTrafficAI>& car : spawner.TrafficCars()) {
        if (car->gameObject().activeSelf()) active.push_back(car.get());
    }
    // One car is kept for the event and at least one other serves as the control.
    ASSERT_GE(active.size(), 2u);
    active[0]->reservedForEventTrigger = true;
    // Kept and ordinary cars go to the same spot, so the event flag is the only difference between
    // them.
    for (TSTrafficAI* car : active) car->transform().SetPosition({0, 0, 1000});
    spawner.UpdateCarPositions();
    spawner.CheckFarCarsSingleThread();
    EXPECT_TRUE(active[0]->gameObject().activeSelf());
    EXPECT_FALSE(active[1]->gameObject().activeSelf());
}

TEST(TrafficSpawner, SpawnsOnAPointALightHoldsWhenTheRoadAfterItIsFree)
{
    SpawnerRig rig(4, 1.0e6f);
    TSTrafficSpawner& spawner = *rig.spawner;
    // The lane scan has to run before AddCar is called directly, as AddCar draws on the lanes it
    // finds.
    spawner.CheckNearLanesSingleThread();
    // A car needs its point and the two after it: with every third point held, only a held point can start one.
    for (TSLaneInfo& lane : rig.road.manager.lanes) {
        // Points 0, 3, 6 and so on are held. A start at 1 needs 1, 2, 3 and meets held point 3; a
        // start at 2 needs 2, 3, 4 and meets it too. A start at 3 has 4 and 5 free after it.
        for (std::size_t p = 0; p < lane.points.size(); p += 3) lane.points[p].reservationID = 77;
    }
    // One attempt may fail to place a car, so it gets up to 200 and stops at the first success,
    // which is why exactly one is expected.
    for (int attempt = 0; attempt < 200 && rig.Active() == 0; ++attempt) spawner.AddCar();
    EXPECT_EQ(rig.Active(), 1);
}

TEST(TrafficSpawner, WorkerScanFeedsThePassesAndStopsWithTheSpawner)
{
    SpawnerRig rig(12, 1.0e6f);
    TSTrafficSpawner& spawner = *rig.spawner;
    spawner.disableMultiThreading = false;
    // The threading setting was changed after the spawner had started; switching it off and on
    // makes it start again with the worker.
    spawner.gameObject().SetActive(false);
    spawner.gameObject().SetActive(true);
    if (!spawner.WorkerRunning()) GTEST_SKIP() << "one processor: no worker";
    for (int pass = 0; pass < 3000; ++pass) {
        spawner.CorUpdate();
        rig.road.harness.frames(1);
        // The range changes between 150 and 140 m every 200 passes while the worker runs, so its
        // scans meet a changing value.
        if (pass % 200 == 0) spawner.SetMaxDistance(pass % 400 == 0 ? 150.0f : 140.0f);
    }
    // On a loaded machine the worker may not have run yet: give it real time to hand its first lanes over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (rig.Active() == 0 && std::chrono::steady_clock::now() < deadline) {
        // Harness frames advance simulated time only. The sleep gives the worker thread real time
        // to run.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        spawner.CorUpdate();
        rig.road.harness.frames(1);
    }
    EXPECT_GT(rig.Active(), 0);
    EXPECT_LE(rig.Active(), 12);
    spawner.gameObject().SetActive(false);
    // The worker must have ended by the time the switch-off returns, with no frame in between.
    EXPECT_FALSE(spawner.WorkerRunning());
    EXPECT_EQ(rig.Active(), 0) << "switching the spawner off takes its cars out of traffic";
}

TEST(TrafficSpawner, TheScanFindsTheSameSpawnPointsWhenItPassesOverLanesOutsideTheRing)
{
    // Lanes from right beside the spawner to far beyond its ring, and a spawner that drives across them: the scan
    // that passes over whole lanes writes the same candidates, in the same slots, as the one that looks at every
    // point.
    const auto network = [](SpawnerRig& rig) {
        for (int i = 1; i <= 12; ++i) {
            const float z = 40.0f * static_cast<float>(i * i);
            rig.road.AddLane({-300, 0, z}, {300, 0, z});
            rig.road.AddLane({z, 0, -300}, {z, 0, 300});
        }
        rig.road.AddLane({-2, 0, -2}, {2, 0, 2});   // inside the ring's hole
        rig.road.Bake();
    };
    SpawnerRig passing(2);
    SpawnerRig looking(2);
    network(passing);
    network(looking);
    looking.spawner->passLanesOutsideRing = false;
    for (int pass = 0; pass < 60; ++pass) {
        SCOPED_TRACE(testing::Message() << "pass " << pass);
        const Vector3 at{7.0f * static_cast<float>(pass), 0, 45.0f * static_cast<float>(pass)};
        for (SpawnerRig* rig : {&passing, &looking}) {
            rig->spawner->transform().SetPosition(at);
            if (pass % 7 == 3) rig->road.manager.lanes[std::size_t(pass % 20)].points[5].reservationID = 9;
            rig->spawner->CheckNearLanesSingleThread();
        }
        ASSERT_EQ(passing.spawner->NextCandidateSlot(), looking.spawner->NextCandidateSlot());
        for (int slot = 0; slot < TSTrafficSpawner::kCandidateSlots; ++slot) {
            ASSERT_EQ(passing.spawner->Candidates()[std::size_t(slot)].lane, looking.spawner->Candidates()[std::size_t(slot)].lane);
            ASSERT_EQ(passing.spawner->Candidates()[std::size_t(slot)].point, looking.spawner->Candidates()[std::size_t(slot)].point);
        }
    }
    int written = 0;
    for (const auto& candidate : passing.spawner->Candidates()) written += candidate.lane >= 0 ? 1 : 0;
    EXPECT_GT(written, 20) << "the scans found points to compare";
}
