// The open world's traffic, laid under the driving scene's traffic objects: the road graph, the city's
// signalled junctions, and the city zone whose spawner keeps the fleet of TS_car01..TS_car08 around the player.
#pragma once

#include <vector>

class Engine;
class GameObject;
class TSMainManager;
class TSTrafficLight;
class TSTrafficSpawner;
class ZAVTrafficZoneTrigger;

class TrafficContent {
public:
    struct Objects {
        TSMainManager* manager = nullptr;
        ZAVTrafficZoneTrigger* cityZone = nullptr;
        TSTrafficSpawner* spawner = nullptr;
        std::vector<TSTrafficLight*> lights;
    };
    static constexpr float kGreenSeconds = 25.0f;
    static constexpr float kYellowSeconds = 5.0f;

    // Builds everything under `trafficObjects` (the spawner's object starts switched off: the zone switches it
    // on when the player's car enters).
    static Objects Build(Engine& engine, GameObject& trafficObjects);
};
