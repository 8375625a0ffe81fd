/*
 * Keeps a pool of traffic cars around a moving centre: cars too far away are parked, and parked
 * cars are put back on free road in a ring around the spawner. InitializeMe builds the pool, then
 * Update drives three timers for taking out and adding cars, looking for free road points, and
 * caching car positions. The search runs on a worker thread or, without one, on the main thread,
 * and writes lane and point pairs into a circular buffer. AddCar draws from that buffer and checks
 * the place again before using it. The main thread alone reads live reservations; the worker gets
 * a copied view, and lock2 guards both that view and the buffer.
 */
#include "world/traffic/TSTrafficSpawner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"
#include "world/traffic/TSMainManager.h"
#include "world/traffic/TSNavigation.h"
#include "world/traffic/TSTrafficAI.h"
#include "world/traffic/TSEventTrigger.h"
#include "world/traffic/TSTrafficVolume.h"
#include "world/traffic/TrafficComunicationEvents.h"
#include "world/traffic/TrafficHierarchy.h"

namespace {
constexpr float kSpawnLengthFactor = 1.5f;   // car lengths of free road a new car needs
// The worker takes a point only if it and the three points after it were free in the published
// view, so four in a row.
constexpr int kWorkerFreePointsAhead = 3;

// Size of the car's solid colliders with the car unrotated.
Bounds CarSize(GameObject& car)
{
    // Collider bounds are boxes along the world axes, so a turned car would measure too big: a 2
    // by 4 car at 45 degrees gives about 4.24 both ways. The rotation is therefore cleared for the
    // measurement and put back at the end.
    Transform& pose = car.transform();
    const Quaternion rotation = pose.rotation();
    pose.SetRotation(Quaternion::identity());
    Bounds size(pose.position(), Vector3::zero());
    bool any = false;
    for (Collider* collider : car.GetComponentsInChildren<Collider>(true)) {
        if (collider->isTrigger() || collider->isWheelCollider()) continue;
        // The first solid collider replaces the starting box instead of growing it, so the car's
        // pivot does not stretch the result. With no solid collider the size stays zero.
        if (any) size.Encapsulate(collider->bounds());
        else size = collider->bounds();
        any = true;
    }
    pose.SetRotation(rotation);
    return size;
}
}   // namespace

TSTrafficSpawner::TSTrafficSpawner()
{
    SetMaxDistance(maxDistance);
}

TSTrafficSpawner::~TSTrafficSpawner()
{
    // The worker loop uses this object's members, and destroying a std::thread that is still
    // joinable ends the program, so it is joined first.
    StopWorker();
    if (mainInstance == this) mainInstance = nullptr;
}

void TSTrafficSpawner::SetMaxDistance(float value)
{
    // The ring is kept as squared radii so that distance tests need no square root. A distance of
    // 100 with an offset of 10 gives 12100 outside and 8100 inside. The offset should not exceed
    // the distance, because squaring hides a negative inner radius.
    maxDistance = value;
    maxDistanceSQRMax = (maxDistance + offset) * (maxDistance + offset);
    maxDistanceSQRMin = (maxDistance - offset) * (maxDistance - offset);
}

void TSTrafficSpawner::SetOffset(float value)
{
    offset = value;
    SetMaxDistance(maxDistance);
}

float TSTrafficSpawner::RespawnUpSideDownTime() { return mainInstance ? mainInstance->respawnUpSideDownTime : 2.0f; }

void TSTrafficSpawner::Start()
{
    if (initializeOnStart) InitializeMe();
}

void TSTrafficSpawner::OnEnable()
{
    // Both flags are cleared even when no worker is used: closing would make the far check park
    // the cars it visits, and close also ends ScanLanes on the main thread. Before InitializeMe
    // has run no worker starts here, since that method starts its own.
    closing = false;
    close = false;
    if (_Initialized && !disableMultiThreading) StartWorker();
}

void TSTrafficSpawner::OnDisable()
{
    // With closing set, the far check below takes out the cars it visits whatever their distance,
    // including those reserved for a trigger.
    closing = true;
    StopWorker();
    if (_Initialized) CheckFarCarsSingleThread();
}

void TSTrafficSpawner::OnDestroy()
{
    Close();
}

void TSTrafficSpawner::Close()
{
    // The flag stays set until OnEnable, so a far check that runs later still parks the cars it
    // visits.
    closing = true;
    StopWorker();
}

void TSTrafficSpawner::InitializeMe()
{
    // Leaving here keeps _Initialized false, so the call can be repeated once the manager has
    // lanes. After a successful run further calls do nothing.
    if (_Initialized || !enabled() || !manager || manager->lanes.empty()) return;
    _Initialized = true;
    RefreshCentres();
    GetEventTriggers();
    mainInstance = this;
    trafficCarsParent = &engine().CreateGameObject("TrafficCarsContainer");
    const TSLaneInfo& lastLane = manager->lanes.back();
    const int lastPoint = std::max(0, static_cast<int>(lastLane.points.size()) - 1);
    // The slots start on the final point of the last lane, which CollectSpawnPoints refuses as a
    // start. A slot the scan has not yet written therefore puts no car on the road.
    pointsIndex.fill({static_cast<int>(manager->lanes.size()) - 1, lastPoint});
    currentPointIndex = 0;
    for (TSSpawnVehicles& kind : cars) {
        kind.available = engine().HasTemplate(kind.carPrefab);
        if (!kind.available) engine().log().Warning("traffic car template missing: " + kind.carPrefab);
    }
    // This needs the centres, triggers, parent object and availability flags set above. The worker
    // starts only after it, when the initial cars already hold their points.
    AddCarsStart();
    TrafficComunicationEvents::LaunchOnTrafficContainerCreated(trafficCarsParent.get());
    if (!disableMultiThreading) StartWorker();
}

void TSTrafficSpawner::RefreshCentres()
{
    // Spawning is centred on the pivot if there is one. Despawning is centred on this object,
    // except with isTLE, where both use the spawn centre.
    myPositionSpawner = myPositionSpawnerPivot ? myPositionSpawnerPivot->transform().position() : transform().position();
    despawnerPivotPosition = isTLE ? myPositionSpawner : transform().position();
}

void TSTrafficSpawner::AddCarsStart()
{
    SetMaxDistance(maxDistance);
    trafficVolumes = engine().FindObjectsOfType<TSTrafficVolume>();
    if (useFixedCarList) {
        // GetFixedIndex counts the copy down, so the frequencies in cars stay intact. The fleet
        // size becomes their sum: frequencies 3 and 2 give five cars, three of the first kind and
        // then two of the second.
        fixed_cars = cars;
        amount = 0;
        for (const TSSpawnVehicles& kind : cars) amount += kind.frequency;
    }
    const int fleet = amount;
    for (int i = 0; i < fleet; ++i) {
        const int kind = useFixedCarList ? GetFixedIndex() : GetRandomIndex();
        // An index of -1 means no kind could be chosen. Such a turn is skipped without a
        // replacement, so the pool can end up smaller than amount.
        if (kind < 0 || !cars[std::size_t(kind)].available) continue;
        MakeCar(kind);
        const int car = static_cast<int>(trafficCars.size()) - 1;
        // A car that finds no place at the start is not lost: parked, it becomes one that AddCar
        // can pick later.
        if (!PlaceInitialCar(car)) Park(car);
    }
}

void TSTrafficSpawner::MakeCar(int kind)
{
    InstantiateParams params;
    params.parent = &trafficCarsParent->transform();
    params.position = unusedCarsPosition;
    GameObject* object = engine().Instantiate(cars[std::size_t(kind)].carPrefab, params);
    TSTrafficAI* ai = object ? object->GetComponent<TSTrafficAI>() : nullptr;
    TSNavigation* navigation = object ? object->GetComponent<TSNavigation>() : nullptr;
    if (!ai || !navigation) {
        engine().log().Error("traffic car template without a driver: " + cars[std::size_t(kind)].carPrefab);
        // A template lacking either component is destroyed before anything is stored, so the lists
        // below keep their equal lengths.
        if (object) engine().DestroyImmediate(*object);
        return;
    }
    const Vector3 size = CarSize(*object).size();
    // The measured depth decides how much free road CollectSpawnPoints demands for this car.
    ai->carWidth = size.x;
    ai->carHeight = size.y;
    ai->carDepth = size.z;
    ai->respawnUpSideDownTime = respawnUpSideDownTime;
    ai->InitializeMe();
    navigation->SetUp({manager}, *ai);
    navigation->pointOffset = globalPointOffset;
    // The three lists share one index per car and must grow together. The far flag starts false
    // and _totalFarCars is untouched, so a new car counts as active until it is parked.
    trafficCars.push_back(ai);
    trafficCarsPositions.push_back(object->transform().position());
    trafficCarsFarIndexes.push_back(false);
}

bool TSTrafficSpawner::PlaceInitialCar(int car)
{
    if (car < 0 || car >= static_cast<int>(trafficCars.size())) return false;
    TSTrafficAI& ai = *trafficCars[std::size_t(car)];
    RandomGenerator& random = engine().random();
    const int laneCount = static_cast<int>(manager->lanes.size());
    auto draw = [&](int& lane, int& point) {
        lane = random.Range(0, std::max(1, laneCount - 1));
        point = random.Range(0, std::max(1, static_cast<int>(manager->lanes[std::size_t(lane)].points.size()) - 1));
    };
    int lane = 0, point = 0;
    draw(lane, point);
    const TSLaneInfo& first = manager->lanes[std::size_t(lane)];
    // Few points left on the lane cause one new draw: 20 points, start 14 and depth 4 leave 6,
    // which is not above 7. The second draw is not tested here; CollectSpawnPoints has the last
    // word.
    if (static_cast<float>(first.points.size()) - static_cast<float>(point) <= ai.carDepth + 3.0f) draw(lane, point);
    // A waiting trigger replaces the drawn place with its own starting point, whose lane and point
    // must then be checked before they are used as indexes.
    const int trigger = NextStartingTrigger();
    if (trigger >= 0) {
        lane = eventTriggers[std::size_t(trigger)]->startingPoint.lane;
        point = eventTriggers[std::size_t(trigger)]->startingPoint.point;
        if (lane < 0 || lane >= laneCount) return false;
    }
    const TSLaneInfo& info = manager->lanes[std::size_t(lane)];
    if (info.points.empty() || point < 0 || point >= static_cast<int>(info.points.size())) return false;
    // Lane points are stored without the global offset. It has to be added before comparing with
    // anything that has a world position.
    const Vector3 at = info.points[std::size_t(point)].point + globalPointOffset;
    if ((at - myPositionSpawner).sqrMagnitude() < initialNotSpawningRadius * initialNotSpawningRadius) return false;
    if (!CheckAgainstTransformList(at)) return false;
    int volume = -1;
    if (!CheckTrafficVolume(volume, at)) return false;
    if (!info.Admits(ai.myVehicleType) || !info.points[std::size_t(point)].IsFree()) return false;
    if (!CollectSpawnPoints(lane, point, ai.carDepth, spawnCover)) return false;
    PlaceCar(car, lane, spawnCover, volume >= 0 ? trafficVolumes[std::size_t(volume)] : nullptr);
    // The trigger gets its car only now, because the returns above can still reject the place.
    if (trigger >= 0) AssignCarToEvenTrigger(ai, trigger);
    return true;
}

void TSTrafficSpawner::GetEventTriggers()
{
    eventTriggers = engine().FindObjectsOfType<TSEventTrigger>();
    weHaveEventTriggers = !eventTriggers.empty();
    nextEventTrigger = 0;
}

// The triggers that spawn their car on their starting point, in turn, each once.
int TSTrafficSpawner::NextStartingTrigger()
{
    while (nextEventTrigger < static_cast<int>(eventTriggers.size())) {
        // The counter moves on before the test, so a trigger that does not qualify is not looked
        // at again.
        const int index = nextEventTrigger++;
        const TSEventTrigger* trigger = eventTriggers[std::size_t(index)];
        if (trigger && trigger->spawnCarOnStartingPoint && trigger->startingPoint.connector == -1) return index;
    }
    return -1;
}

void TSTrafficSpawner::AssignCarToEvenTrigger(TSTrafficAI& car, int trigger)
{
    if (trigger < 0 || trigger >= static_cast<int>(eventTriggers.size()) || !eventTriggers[std::size_t(trigger)]) return;
    eventTriggers[std::size_t(trigger)]->SetCar(&car);
}

// Walks forward from the start point until 1.5 car lengths are covered, gathering the point
// indexes. With points 2 apart and a car 4 long, 6 is needed: the sum goes 0, 2, 4, 6 and four
// points are covered. On failure the list may be partly filled and must not be used. The start
// point's own reservation is not tested here, so callers check it first.
bool TSTrafficSpawner::CollectSpawnPoints(int laneIndex, int point, float carLength, std::vector<int>& covered) const
{
    const TSLaneInfo& lane = manager->lanes[std::size_t(laneIndex)];
    const int last = static_cast<int>(lane.points.size()) - 1;
    // The lane's final point is never covered, here or in the loop, because PlaceCar reads the
    // point after the middle one to find the heading.
    if (point < 0 || point >= last) return false;
    covered.assign(1, point);
    float length = point > 0 ? lane.points[std::size_t(point - 1)].distanceToNextPoint -
                                   lane.points[std::size_t(point)].distanceToNextPoint
                             : 0.0f;
    const float needed = carLength * kSpawnLengthFactor;
    for (int next = point + 1; length < needed; ++next) {
        if (next >= last || !lane.AcceptsSpawn()) return false;
        const TSPoints& candidate = lane.points[std::size_t(next)];
        if (!candidate.IsFree() || candidate.carwhoReserved) return false;
        length += candidate.distanceToNextPoint;
        covered.push_back(next);
    }
    // Asked again for the case where the loop did not run at all.
    return lane.AcceptsSpawn();
}

// Expects a list that CollectSpawnPoints has just accepted: it is read without a check for being
// empty, and its middle entry must have a successor on the lane.
void TSTrafficSpawner::PlaceCar(int car, int laneIndex, const std::vector<int>& covered, TSTrafficVolume* volume)
{
    TSTrafficAI& ai = *trafficCars[std::size_t(car)];
    TSNavigation& navigation = *ai.NavigateToWaypoints();
    TSLaneInfo& lane = manager->lanes[std::size_t(laneIndex)];
    if (volume) volume->Add(ai);
    if (navigation.lanes.empty()) navigation.SetUp({manager}, ai);
    const int middle = covered[covered.size() / 2];
    const Vector3 at = lane.points[std::size_t(middle)].point + globalPointOffset;
    const Vector3 ahead = lane.points[std::size_t(middle + 1)].point + globalPointOffset;
    GameObject& object = ai.gameObject();
    // Child bodies can have moved away from the root under physics, so they are put back to their
    // zero local pose. The root is left out because its pose is set just below.
    TrafficHierarchy::ForEachInChildren<Rigidbody>(object, true, [&object](Rigidbody& body) {
        if (&body.gameObject() == &object) return;
        body.transform().SetLocalPosition(Vector3::zero());
        body.transform().SetLocalRotation(Quaternion::identity());
    });
    object.transform().SetPositionAndRotation(at + Vector3::up() * respawnAltitude,
                                              Quaternion::LookRotation(ahead - at));
    // The counter drops only if the car was flagged as parked; a car fresh from MakeCar was never
    // counted.
    if (trafficCarsFarIndexes[std::size_t(car)]) --_totalFarCars;
    trafficCarsFarIndexes[std::size_t(car)] = false;
    trafficCarsPositions[std::size_t(car)] = object.transform().position();
    navigation.PlaceOn(laneIndex, middle);
    // The body stands on the middle covered point, but the car's current waypoint is the first
    // one, so the whole covered stretch belongs to it.
    navigation.currentWaypointOnCar = covered.front();
    for (int index : covered) {
        // Reserving the stretch makes later spawn checks reject it, and the matching list entry
        // tells the navigation which points the car holds; -1 marks a lane point.
        lane.points[std::size_t(index)].TryReserve(navigation.myID, &ai);
        navigation.reservedPoints.push_back({index, laneIndex, -1});
    }
    // Enabled last, so the car starts with its pose, waypoint and reservations in place.
    ai.Enable(true);
}

void TSTrafficSpawner::Park(int car)
{
    if (!trafficCars[std::size_t(car)]) return;
    TSTrafficAI& ai = *trafficCars[std::size_t(car)];
    ai.Enable(false);
    ai.transform().SetPosition(unusedCarsPosition);
    trafficCarsPositions[std::size_t(car)] = unusedCarsPosition;
    // Counted only when the flag changes, so parking a car twice does not raise the total twice.
    if (!trafficCarsFarIndexes[std::size_t(car)]) ++_totalFarCars;
    trafficCarsFarIndexes[std::size_t(car)] = true;
}

void TSTrafficSpawner::Update()
{
    if (!_Initialized) return;
    const float frame = engine().time().deltaTime();
    refreshFarTimer += frame;
    refreshNearTimer += frame;
    refreshUpdateCarsTransformTimer += frame;
    if (refreshFarTimer > refreshFarRate) {
        refreshFarTimer = 0.0f;
        CorUpdate();
    }
    if (refreshNearTimer > refreshNearRate) {
        refreshNearTimer = 0.0f;
        // While the worker runs, the main thread only refreshes the view it reads. Just one of the
        // two scans at a time, which is why the scan's lane and point counters need no lock.
        if (WorkerRunning()) PublishWorkerView();
        else CheckNearLanesSingleThread();
    }
    if (refreshUpdateCarsTransformTimer > refreshUpdateCarsTransformRate) {
        refreshUpdateCarsTransformTimer = 0.0f;
        UpdateCarPositions();
    }
}

void TSTrafficSpawner::UpdateCarPositions()
{
    // The distance checks use these cached positions, which can lag by one refresh interval.
    // PlaceCar and Park write theirs at once, so a moved car is not judged by its old place.
    for (std::size_t i = 0; i < trafficCars.size(); ++i) {
        if (trafficCars[i]) trafficCarsPositions[i] = trafficCars[i]->transform().position();
    }
}

void TSTrafficSpawner::CorUpdate()
{
    RefreshCentres();
    const double now = engine().time().time();
    // A second gate behind the far timer: the centres are refreshed on each call, but cars are
    // removed and added only after refreshTime has passed.
    if (now - lastActionTime <= refreshTime) return;
    lastActionTime = now;
    // Removal comes first, so a car parked now can be reused by AddCar in the same pass.
    CheckFarCarsSingleThread();
    AddCar();
}

void TSTrafficSpawner::CheckFarCarsSingleThread()
{
    const int count = static_cast<int>(trafficCars.size());
    if (count == 0) return;
    const float sqrDespawn = despawnDistance * despawnDistance;
    // The cars are checked in turn, a few per call, with currentFarCar remembering where to go on.
    // The bound is inclusive: a setting of 5 checks six cars.
    for (int checked = 0; checked <= carsCheckedPerFrame; ++checked) {
        if (currentFarCar >= count) currentFarCar = 0;
        const int car = currentFarCar++;
        if (!trafficCars[std::size_t(car)]) continue;
        TSTrafficAI& ai = *trafficCars[std::size_t(car)];
        if (ai.NavigateToWaypoints()) ai.NavigateToWaypoints()->pointOffset = globalPointOffset;
        const float d2 = (trafficCarsPositions[std::size_t(car)] - despawnerPivotPosition).sqrMagnitude();
        // A car reserved for an event trigger stays whatever its distance or state; only closing
        // overrides that.
        const bool leave = !ai.reservedForEventTrigger &&
                           (d2 > sqrDespawn || (respawnIfUpSideDown && ai.ForcedRespawn()) ||
                            !ai.gameObject().activeSelf());
        // A car that is already parked can arrive here again, and TakeOutOfTraffic then returns at
        // its flag.
        if (leave || closing) TakeOutOfTraffic(car);
        else if (trafficCarsFarIndexes[std::size_t(car)] && ai.gameObject().activeSelf()) {
            trafficCarsFarIndexes[std::size_t(car)] = false;
            --_totalFarCars;
        }
        const Vector3 rangeCentre = isTLE ? transform().position() : despawnerPivotPosition;
        SetPhysicsRange(car, (trafficCarsPositions[std::size_t(car)] - rangeCentre).sqrMagnitude());
    }
}

void TSTrafficSpawner::TakeOutOfTraffic(int car)
{
    if (trafficCarsFarIndexes[std::size_t(car)] || !trafficCars[std::size_t(car)]) return;
    TSTrafficAI& ai = *trafficCars[std::size_t(car)];
    // Points and volume places are given back before parking, or the empty road would stay blocked
    // and the volume would go on counting the car.
    if (ai.NavigateToWaypoints()) ai.NavigateToWaypoints()->UnreserveAll(true, false);
    for (TSTrafficVolume* volume : trafficVolumes) std::erase(volume->carsOnThisSection, &ai);
    // Left set, the request could take the car out again at the first check after its next
    // placement.
    ai.SetForcedRespawn(false);
    Park(car);
}

void TSTrafficSpawner::RemoveCar(int car)
{
    if (car >= 0 && car < static_cast<int>(trafficCars.size())) TakeOutOfTraffic(car);
}

void TSTrafficSpawner::SetPhysicsRange(int car, float sqrDistance)
{
    TSTrafficAI& ai = *trafficCars[std::size_t(car)];
    // The event and method are called on each visit, not only when the range changes, so handlers
    // must accept repeats. A car exactly at the limit counts as close.
    if (sqrDistance > closerRange * closerRange) {
        ai.OnFarRange.Raise();
        ai.OnFarRangeMethod();
        return;
    }
    ai.OnCloserRange.Raise();
    ai.OnCloserRangeMethod();
}

int TSTrafficSpawner::GetTotalActiveCars() const
{
    return static_cast<int>(trafficCars.size()) - _totalFarCars;
}

int TSTrafficSpawner::GetNextCarFarIndex()
{
    if (_totalFarCars <= 0 || trafficCars.empty()) return -1;
    // A random start varies which parked car is reused. One is subtracted because the overload
    // begins with the car after the index it is given.
    const int start = engine().random().Range(0, static_cast<int>(trafficCars.size()));
    return GetNextCarFarIndex(start - 1);
}

int TSTrafficSpawner::GetNextCarFarIndex(int currentIndex) const
{
    const int count = static_cast<int>(trafficCars.size());
    for (int step = 1; step <= count; ++step) {
        // The search wraps around and ends with the current index itself: from 3 in a pool of 5 it
        // looks at 4, 0, 1, 2 and 3.
        const int car = ((currentIndex + step) % count + count) % count;
        if (trafficCarsFarIndexes[std::size_t(car)]) return car;
    }
    return -1;
}

void TSTrafficSpawner::AddCar()
{
    int car = GetNextCarFarIndex();
    const int count = static_cast<int>(trafficCars.size());
    if (car < 0 || GetTotalActiveCars() >= amount || _totalFarCars <= 0 || count - _totalFarCars > amount) return;
    PointsIndex candidate;
    {
        // The worker may be writing the buffer, so one slot is copied under the lock, which is
        // released before the slower checks.
        std::lock_guard<std::mutex> guard(lock2);
        candidate = pointsIndex[std::size_t(engine().random().Range(0, kCandidateSlots - 1))];
    }
    if (candidate.lane < 0 || candidate.lane >= static_cast<int>(manager->lanes.size())) return;
    TSLaneInfo& lane = manager->lanes[std::size_t(candidate.lane)];
    if (candidate.point < 0 || candidate.point >= static_cast<int>(lane.points.size())) return;
    const TSPoints& point = lane.points[std::size_t(candidate.point)];
    const Vector3 at = point.point + globalPointOffset;
    int volume = -1;
    // The slot may be old: the centre may have moved and cars may have arrived since it was
    // written. Place, volume and ring are therefore tested again with current values.
    if (!CheckAgainstTransformList(at) || !CheckTrafficVolume(volume, at) || !InRing(at)) return;
    // Steps through the parked cars until one is admitted on this lane. The limit is the number
    // parked: with three, at most three further cars are tried before giving up.
    for (int tries = 0; !Usable(car, lane); ++tries) {
        if (tries >= _totalFarCars) return;
        car = GetNextCarFarIndex(car);
    }
    if (point.IsHeldByCar()) return;
    if (!CollectSpawnPoints(candidate.lane, candidate.point, trafficCars[std::size_t(car)]->carDepth, spawnCover)) return;
    PlaceCar(car, candidate.lane, spawnCover, volume >= 0 ? trafficVolumes[std::size_t(volume)] : nullptr);
}

bool TSTrafficSpawner::Usable(int car, const TSLaneInfo& lane) const
{
    const TSTrafficAI* ai = trafficCars[std::size_t(car)].get();
    return ai && lane.Admits(ai->myVehicleType);
}

bool TSTrafficSpawner::InRing(Vector3 point) const
{
    const float d2 = (point - myPositionSpawner).sqrMagnitude();
    // Both limits are exclusive, matching the test in ScanLanes.
    return d2 > maxDistanceSQRMin && d2 < maxDistanceSQRMax;
}

// Writing every point of the ring would leave only the last lanes scanned in the 100 slots, and cars would be
// placed on one stretch of road until it is full. The scan therefore spreads the slots over the lanes (a few
// points a lane, spaced along it, from a start that moves on every pass) and resumes at the next lane when the
// buffer has been filled once.
void TSTrafficSpawner::CheckNearLanesSingleThread()
{
    if (!manager || manager->lanes.empty()) return;
    RefreshCentres();
    // Taking the offset from the centre once saves adding it to each lane point during the scan.
    const Vector3 pivot = myPositionSpawner - globalPointOffset;
    const auto free = [this](std::size_t lane, std::size_t point) {
        return manager->lanes[lane].points[point].IsFree();
    };
    ScanLanes(pivot, maxDistanceSQRMin, maxDistanceSQRMax, 0, free, passLanesOutsideRing);
}

// Whether no point of the lane can lie strictly between the ring's squared radii: the squared distance from the
// pivot to the lane's box is at least the outer one, or to its far corner at most the inner one. The margin
// covers the rounding of the distances a point-by-point scan works out, so a lane passed over is one that scan
// would have found nothing on.
bool TSTrafficSpawner::LaneOutsideRing(std::size_t lane, Vector3 pivot, float sqrMin, float sqrMax)
{
    constexpr float kMargin = 1.0e-4f;
    const std::vector<TSPoints>& points = manager->lanes[lane].points;
    if (laneBoxes.size() != manager->lanes.size()) laneBoxes.assign(manager->lanes.size(), LaneBox{});
    LaneBox& box = laneBoxes[lane];
    // The box is cached under the array's address and length. Points moved in place would not
    // refresh it, so this relies on their positions staying fixed.
    if (box.points != points.data() || box.count != points.size()) {
        box.points = points.data();
        box.count = points.size();
        if (points.empty()) return false;
        box.low = box.high = points.front().point;
        for (const TSPoints& point : points) {
            box.low = Vector3::Min(box.low, point.point);
            box.high = Vector3::Max(box.high, point.point);
        }
    }
    if (points.empty()) return false;
    const Vector3 below = box.low - pivot;
    const Vector3 above = pivot - box.high;
    // Per axis, gap is the distance to the box, zero when the pivot is inside its span, and reach
    // is the distance to its far side. For a box from 10 to 20 and a pivot at 0, they are 10 and
    // 20.
    const Vector3 gap = Vector3::Max(Vector3::Max(below, above), Vector3::zero());
    const Vector3 reach = Vector3::Max(Vector3::Max(-below, below), Vector3::Max(-above, above));
    return gap.sqrMagnitude() * (1.0f - kMargin) >= sqrMax || reach.sqrMagnitude() * (1.0f + kMargin) <= sqrMin;
}

template <class IsFree>
void TSTrafficSpawner::ScanLanes(Vector3 pivot, float sqrMin, float sqrMax, int freeAhead, const IsFree& isFree,
                                 bool passOutsideRing)
{
    const std::size_t laneCount = manager->lanes.size();
    // Shares the slots out but gives at least one per lane: with 100 slots, 40 lanes get two each
    // and 300 lanes get one.
    const int perLane = std::max(1, kCandidateSlots / static_cast<int>(laneCount));
    pointIndex1 += 7;
    int written = 0;
    // A pass ends after one round of the lanes, with a full buffer's worth written, or when close
    // is set, so StopWorker need not wait for the whole round.
    for (std::size_t visited = 0; visited < laneCount && written < kCandidateSlots && !close; ++visited) {
        laneIndex1 = (laneIndex1 + 1) % static_cast<int>(laneCount);
        if (passOutsideRing && LaneOutsideRing(std::size_t(laneIndex1), pivot, sqrMin, sqrMax)) continue;
        const std::vector<TSPoints>& points = manager->lanes[std::size_t(laneIndex1)].points;
        // The tail is left out so that looking ahead stays inside the lane: with 10 points and 3
        // ahead, 7 are usable, and the last one, 6, looks as far as 9.
        const std::size_t usable = points.size() > std::size_t(freeAhead) ? points.size() - std::size_t(freeAhead) : 0;
        const std::size_t spacing = std::max<std::size_t>(1, usable / std::size_t(perLane));
        int taken = 0;
        for (std::size_t step = 0; step < usable && taken < perLane && written < kCandidateSlots; ++step) {
            const std::size_t p = (std::size_t(pointIndex1) + step) % usable;
            const float d2 = (points[p].point - pivot).sqrMagnitude();
            if (d2 <= sqrMin || d2 >= sqrMax) continue;
            bool allFree = true;
            for (int k = 0; k <= freeAhead && allFree; ++k) allFree = isFree(std::size_t(laneIndex1), p + std::size_t(k));
            if (!allFree) continue;
            PushCandidate(laneIndex1, static_cast<int>(p));
            ++written;
            ++taken;
            // Together with the loop's own step this jumps by spacing, but only after a hit. With
            // 50 usable points and two per lane, a hit at step 4 leads to step 29; a rejected
            // point moves on by one.
            step += spacing - 1;
        }
    }
}

void TSTrafficSpawner::PushCandidate(int lane, int point)
{
    // Locked for a single write, so AddCar never waits for a whole scan. Once the buffer is full,
    // the oldest slot is overwritten.
    std::lock_guard<std::mutex> guard(lock2);
    pointsIndex[std::size_t(currentPointIndex)] = {lane, point};
    currentPointIndex = (currentPointIndex + 1) % kCandidateSlots;
}

void TSTrafficSpawner::PublishWorkerView()
{
    RefreshCentres();
    // Reservations change on the main thread, so they are copied to plain flags here and the
    // worker never reads them live. The centre and radii go under the same lock, so one pass works
    // with values that belong together.
    std::lock_guard<std::mutex> guard(lock2);
    sharedPivot = myPositionSpawner - globalPointOffset;
    sharedSqrMin = maxDistanceSQRMin;
    sharedSqrMax = maxDistanceSQRMax;
    sharedFree.resize(manager->lanes.size());
    for (std::size_t l = 0; l < manager->lanes.size(); ++l) {
        const std::vector<TSPoints>& points = manager->lanes[l].points;
        sharedFree[l].resize(points.size());
        for (std::size_t p = 0; p < points.size(); ++p) sharedFree[l][p] = points[p].IsFree() ? 1 : 0;
    }
}

void TSTrafficSpawner::CheckNearLanes()
{
    Vector3 pivot;
    float sqrMin = 0.0f, sqrMax = 0.0f;
    std::vector<std::vector<unsigned char>> free;
    {
        std::lock_guard<std::mutex> guard(lock2);
        pivot = sharedPivot;
        sqrMin = sharedSqrMin;
        sqrMax = sharedSqrMax;
        // Copied out so the long scan runs without the lock, which PushCandidate needs to take for
        // itself.
        free = sharedFree;
    }
    // A view made for a different number of lanes would give wrong indexes, so the pass is dropped
    // until a new one is published.
    if (free.size() != manager->lanes.size()) return;
    // Point positions are fixed once the graph is baked, so the worker reads them directly.
    const auto isFree = [&free](std::size_t lane, std::size_t point) {
        return point < free[lane].size() && free[lane][point] != 0;
    };
    // Skipping by lane box is off here, so the box cache is used by the main thread alone.
    ScanLanes(pivot, sqrMin, sqrMax, kWorkerFreePointsAhead, isFree, false);
}

void TSTrafficSpawner::StartWorker()
{
    // With a single processor no worker starts, and Update scans on the main thread instead.
    if (WorkerRunning() || disableMultiThreading || Device::ProcessorCount() <= 1 || !manager) return;
    // The view is published and close cleared before the thread exists; otherwise the first pass
    // could find no data or the loop could end at once.
    PublishWorkerView();
    close = false;
    worker = std::thread([this] {
        while (!close) {
            CheckNearLanes();
            std::this_thread::yield();
        }
    });
}

// Waits for the current pass to notice close. Do not call it while holding lock2: the worker may
// be waiting for that lock, and the join would never return. Without a running thread it only sets
// the flag.
void TSTrafficSpawner::StopWorker()
{
    close = true;
    if (worker.joinable()) worker.join();
}

int TSTrafficSpawner::GetRandomIndex()
{
    std::vector<float> weights;
    for (const TSSpawnVehicles& kind : cars) weights.push_back(static_cast<float>(kind.frequency));
    return GetRandomWeightedIndex(weights);
}

int TSTrafficSpawner::GetFixedIndex()
{
    // Uses up the kinds in list order and returns -1 once all counts are spent.
    for (std::size_t i = 0; i < fixed_cars.size(); ++i) {
        if (fixed_cars[i].frequency <= 0) continue;
        --fixed_cars[i].frequency;
        return static_cast<int>(i);
    }
    return -1;
}

int TSTrafficSpawner::GetRandomWeightedIndex(const std::vector<float>& weights)
{
    float total = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // The first infinite weight wins outright. Negative and non-finite weights are otherwise
        // ignored, and -1 comes back if nothing positive remains.
        if (weights[i] == std::numeric_limits<float>::infinity()) return static_cast<int>(i);
        if (std::isfinite(weights[i]) && weights[i] >= 0.0f) total += weights[i];
    }
    if (total <= 0.0f) return -1;
    const float r = engine().random().value();
    float cumulative = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (!std::isfinite(weights[i]) || weights[i] <= 0.0f) continue;
        // Each weight takes its share of the range from 0 to 1. Weights 1 and 3 end at 0.25 and 1,
        // so a draw of 0.5 picks index 1.
        cumulative += weights[i] / total;
        if (cumulative >= r) return static_cast<int>(i);
    }
    // Rounding can leave the sum just below a draw near 1; the caller treats -1 as no choice.
    return -1;
}

bool TSTrafficSpawner::CheckAgainstTransformList(Vector3 point)
{
    for (TransformsSpawningCheck& check : transformSpawningCheck) {
        if (!check.transform) continue;
        // The square is worked out again only when the radius has been changed, so it can be
        // edited while the game runs.
        if (check.lastinitialNotSpawningRadius != check.initialNotSpawningRadius) {
            check.sqrRadius = check.initialNotSpawningRadius * check.initialNotSpawningRadius;
            check.lastinitialNotSpawningRadius = check.initialNotSpawningRadius;
        }
        if ((point - check.transform->transform().position()).sqrMagnitude() < check.sqrRadius) return false;
    }
    return true;
}

// The first volume that contains the point decides, even if others overlap it: full refuses the
// place, otherwise its index is returned. Outside all volumes the place is allowed and volume
// keeps the caller's -1, so PlaceCar registers the car with none.
bool TSTrafficSpawner::CheckTrafficVolume(int& volume, Vector3 point) const
{
    for (std::size_t i = 0; i < trafficVolumes.size(); ++i) {
        if (!trafficVolumes[i] || !trafficVolumes[i]->Contains(point)) continue;
        if (trafficVolumes[i]->IsFull()) return false;
        volume = static_cast<int>(i);
        return true;
    }
    return true;
}
