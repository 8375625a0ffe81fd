// The traffic spawner of a driving sector. It owns a fixed fleet of traffic cars, made once from the car
// templates when the scene starts, and keeps `amount` of them driving on free road points inside a ring around
// its pivot (the player's car). Cars beyond the despawn distance, upside down too long or switched off leave
// traffic and wait, parked, at `unusedCarsPosition`; no car is ever destroyed. The spawner also chooses each car's
// physics: wheel physics within `closerRange`, a kinematic glide beyond it.
//
// The candidate spawn points come from a periodic scan of the road graph on the main thread or, when
// `disableMultiThreading` is false, from one worker thread. The worker shares only the 100-entry candidate buffer
// and a snapshot of the pivot and of which points are free, all under `lock2`, so it never reads what the game
// writes meanwhile; a stale snapshot yields at worst a candidate that AddCar rejects.
#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/game_object.h"
#include "platform/object.h"

class GameObject;
class TSLaneInfo;
class TSEventTrigger;
class TSMainManager;
class TSTrafficAI;
class TSTrafficVolume;
struct TSPoints;

class TSTrafficSpawner : public Component {
public:
    struct TSSpawnVehicles {
        std::string carPrefab;   // template name
        int frequency = 1;
        bool available = false;   // the template exists
    };
    struct TransformsSpawningCheck {
        Ref<GameObject> transform;
        float initialNotSpawningRadius = 10.0f;
        float sqrRadius = 0.0f;
        float lastinitialNotSpawningRadius = -1.0f;
    };
    struct PointsIndex {
        int lane = -1;
        int point = -1;
    };
    static constexpr int kCandidateSlots = 100;

    bool initializeOnStart = true;
    bool useFixedCarList = false;
    std::vector<TSSpawnVehicles> cars;
    std::vector<TSSpawnVehicles> fixed_cars;
    int amount = 50;   // target of active cars, also the fleet size at set-up
    float closerRange = 25.0f;   // m
    float despawnDistance = 200.0f;   // m
    TSMainManager* manager = nullptr;
    Vector3 unusedCarsPosition{50000.0f, 50000.0f, 50000.0f};
    bool respawnIfUpSideDown = false;
    float respawnUpSideDownTime = 2.0f;   // s
    float respawnAltitude = 0.3f;   // m
    bool disableMultiThreading = true;
    Vector3 globalPointOffset;
    int carsCheckedPerFrame = 50;
    float initialNotSpawningRadius = 10.0f;   // m
    std::vector<TransformsSpawningCheck> transformSpawningCheck;
    float refreshTime = 0.02f;   // s
    float refreshFarRate = 0.2f;
    float refreshNearRate = 0.2f;
    float refreshUpdateCarsTransformRate = 0.3f;
    Ref<GameObject> myPositionSpawnerPivot;   // spawn centre; the spawner itself when unset
    bool isTLE = false;
    Ref<GameObject> trafficCarsParent;   // the fleet lives under it; a challenge destroys it with the traffic
    std::vector<TSEventTrigger*> eventTriggers;   // of the scene, found at set-up
    bool weHaveEventTriggers = false;

    TSTrafficSpawner();
    ~TSTrafficSpawner() override;

    float MaxDistance() const { return maxDistance; }
    void SetMaxDistance(float value);
    float Offset() const { return offset; }
    void SetOffset(float value);
    int Amount() const { return amount; }
    void SetAmount(int value) { amount = value; }
    const std::vector<Ref<TSTrafficAI>>& TrafficCars() const { return trafficCars; }
    const std::vector<Vector3>& TrafficCarsPositions() const { return trafficCarsPositions; }
    bool IsParked(int car) const { return trafficCarsFarIndexes[std::size_t(car)]; }
    int totalFarCars() const { return _totalFarCars; }
    GameObject* TrafficCarsContainer() const { return trafficCarsParent.get(); }
    bool Initialized() const { return _Initialized; }
    static TSTrafficSpawner* MainInstance() { return mainInstance; }
    static float RespawnUpSideDownTime();

    virtual void InitializeMe();
    void SetTLEConfig() { isTLE = true; }
    void CorUpdate();
    void CheckFarCarsSingleThread();
    virtual void AddCar();
    virtual void CheckNearLanesSingleThread();
    void UpdateCarPositions();
    int GetTotalActiveCars() const;
    int GetNextCarFarIndex();
    int GetNextCarFarIndex(int currentIndex) const;
    int GetRandomWeightedIndex(const std::vector<float>& weights);
    bool CheckAgainstTransformList(Vector3 point);
    bool CheckTrafficVolume(int& volume, Vector3 point) const;
    void RemoveCar(int car);
    void Close();
    void GetEventTriggers();
    void AssignCarToEvenTrigger(TSTrafficAI& car, int trigger);
    bool WorkerRunning() const { return worker.joinable(); }
    // The candidate spawn points the scans have written, a ring of kCandidateSlots, and where the next goes.
    const std::array<PointsIndex, kCandidateSlots>& Candidates() const { return pointsIndex; }
    int NextCandidateSlot() const { return currentPointIndex; }
    // The main thread's scan passes over a lane whose points all lie inside the ring's hole or outside the ring;
    // tests turn it off to compare with the scan that looks at every point.
    bool passLanesOutsideRing = true;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    virtual void AddCarsStart();
    virtual void CheckNearLanes();   // one pass of the worker's scan

private:
    float maxDistance = 150.0f;
    float offset = 140.0f;
    float maxDistanceSQRMax = 0.0f;
    float maxDistanceSQRMin = 0.0f;
    float refreshFarTimer = 0.0f;
    float refreshNearTimer = 0.0f;
    float refreshUpdateCarsTransformTimer = 0.0f;
    double lastActionTime = -1.0e9;
    std::vector<TSTrafficVolume*> trafficVolumes;
    std::vector<Ref<TSTrafficAI>> trafficCars;   // empty once a car was destroyed with its scene
    std::vector<Vector3> trafficCarsPositions;
    std::vector<bool> trafficCarsFarIndexes;   // true: parked
    std::array<PointsIndex, kCandidateSlots> pointsIndex{};
    int currentPointIndex = 0;
    Vector3 myPositionSpawner;
    Vector3 despawnerPivotPosition;
    int _totalFarCars = 0;
    bool _Initialized = false;
    int currentFarCar = 0;
    int laneIndex1 = -1;   // scan cursors: the last lane scanned and the start point of this pass
    int pointIndex1 = 0;
    bool closing = false;
    int nextEventTrigger = 0;   // the next trigger whose car the initial population places
    static inline TSTrafficSpawner* mainInstance = nullptr;

    // The worker's view, written by the main thread under lock2 before each scan period.
    std::mutex lock2;
    std::thread worker;
    std::atomic<bool> close{false};
    Vector3 sharedPivot;
    float sharedSqrMin = 0.0f;
    float sharedSqrMax = 0.0f;
    std::vector<std::vector<unsigned char>> sharedFree;   // per lane, per point: 1 when free
    std::vector<int> spawnCover;   // the lane points a car being placed stands on, kept between placings

    void RefreshCentres();
    int NextStartingTrigger();
    void MakeCar(int kind);
    bool PlaceInitialCar(int car);
    bool CollectSpawnPoints(int lane, int point, float carLength, std::vector<int>& covered) const;
    void PlaceCar(int car, int lane, const std::vector<int>& covered, TSTrafficVolume* volume);
    void Park(int car);
    void TakeOutOfTraffic(int car);
    void SetPhysicsRange(int car, float sqrDistance);
    int GetRandomIndex();
    int GetFixedIndex();
    bool InRing(Vector3 point) const;
    bool Usable(int car, const TSLaneInfo& lane) const;
    void StartWorker();
    void StopWorker();
    void PublishWorkerView();
    void PushCandidate(int lane, int point);
    template <class IsFree>
    void ScanLanes(Vector3 pivot, float sqrMin, float sqrMax, int freeAhead, const IsFree& isFree,
                   bool passOutsideRing);
    // The box around a lane's points, kept while the lane keeps the same points (they are fixed once the graph
    // is baked); made on the main thread only.
    struct LaneBox {
        const TSPoints* points = nullptr;
        std::size_t count = 0;
        Vector3 low;
        Vector3 high;
    };
    std::vector<LaneBox> laneBoxes;
    bool LaneOutsideRing(std::size_t lane, Vector3 pivot, float sqrMin, float sqrMax);
};
