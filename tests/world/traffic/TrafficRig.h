// A road graph laid by hand and traffic cars standing on it, for the driver and route tests.
#pragma once

#include <vector>

#include "EngineHarness.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "world/traffic/TSMainManager.h"
#include "world/traffic/TSNavigation.h"
#include "world/traffic/TSRoadGraphBaker.h"
#include "world/traffic/TSTrafficAI.h"

class TrafficRig {
public:
    struct Car {
        TSTrafficAI* ai;
        TSNavigation* nav;
    };

    EngineHarness harness;
    TSMainManager& manager = harness.Spawn<TSMainManager>();

    int AddLane(Vector3 a, Vector3 b, float maxSpeedKmh = 200.0f)
    {
        TSLaneInfo lane;
        lane.conectorA = a;
        lane.conectorB = b;
        lane.maxSpeed = maxSpeedKmh;   // high by default, so the cars' own speed caps stay out of the brake
        lane.vehicleType = ~0;
        manager.lanes.push_back(lane);
        return static_cast<int>(manager.lanes.size()) - 1;
    }
    void Connect(int from, int to)
    {
        TSLaneConnector connector;
        connector.conectorA = manager.lanes[std::size_t(from)].conectorB;
        connector.conectorB = manager.lanes[std::size_t(to)].conectorA;
        connector.nextLane = to;
        connector.vehicleType = ~0;
        manager.lanes[std::size_t(from)].connectors.push_back(connector);
    }
    void Bake() { TSRoadGraphBaker::Bake(manager); }

    // A car with its centre at `position`, facing `forward`, standing on point `point` of lane `lane` at `speed`.
    Car AddCar(Vector3 position, Vector3 forward, int lane, int point, float speed = 0.0f)
    {
        GameObject& object = harness->CreateGameObject("TrafficCar");
        object.transform().SetPositionAndRotation(position, Quaternion::LookRotation(forward));
        TSTrafficAI& ai = object.AddComponent<TSTrafficAI>();
        TSNavigation& nav = object.AddComponent<TSNavigation>();
        ai.InitializeMe();
        nav.SetUp({&manager}, ai);
        ai._carSpeed = speed;
        ai.StoppingDistances();
        nav.PlaceOn(lane, point);
        return {&ai, &nav};
    }
    TSPoints& LanePoint(int lane, int point) { return manager.lanes[std::size_t(lane)].points[std::size_t(point)]; }
};
