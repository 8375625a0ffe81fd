// The open world's traffic, laid under the driving scene's traffic objects: the road graph, the city's
// signalled junctions, a zone per area (city, airport surroundings, off-road) whose spawner keeps a fleet of
// TS_car01..TS_car08 around the player while the player is inside, volumes that cap the cars on the airport's
// road, the body paints of each kind, and two scripted events in the city: a car held at a kerb until someone
// comes by and then driving a fixed way, and a car that stops hard when something passes.
#pragma once

#include <vector>

class Engine;
class GameObject;
class TSEventTriggerFollowPath;
class TSEventTriggerSuddenBrake;
class TSRoadBlock;
class TSMainManager;
class TSTrafficLight;
class TSTrafficSpawner;
class TSTrafficVolume;
class TrafficCarPaintsPool;
class ZAVTrafficZoneTrigger;

class TrafficContent {
public:
    struct Objects {
        TSMainManager* manager = nullptr;
        ZAVTrafficZoneTrigger* cityZone = nullptr;
        TSTrafficSpawner* spawner = nullptr;   // the city's
        std::vector<TSTrafficLight*> lights;
        std::vector<ZAVTrafficZoneTrigger*> zones;   // the city's first
        std::vector<TSTrafficSpawner*> spawners;     // one per zone, in the same order
        std::vector<TSTrafficVolume*> apronVolumes;
        TSEventTriggerFollowPath* followPath = nullptr;
        TSEventTriggerSuddenBrake* suddenBrake = nullptr;
        TSRoadBlock* roadBlock = nullptr;   // at the roadworks
        TrafficCarPaintsPool* paints = nullptr;

        // The object every zone carries its spawner along with: the player's car or what follows it.
        void SetCar(GameObject& car) const;
    };
    static constexpr int kAmount = 50;
    static constexpr int kApronCarsPerVolume = 8;
    static constexpr float kGreenSeconds = 25.0f;
    static constexpr float kYellowSeconds = 5.0f;

    // Builds everything under `trafficObjects` (the spawner's object starts switched off: the zone switches it
    // on when the player's car enters).
    static Objects Build(Engine& engine, GameObject& trafficObjects);
};
