// Traffic lights holding and giving back their points through their phases.
#include <gtest/gtest.h>

#include "TrafficRig.h"
#include "world/traffic/TSTrafficLight.h"

namespace {

using LightType = TSTrafficLight::LightType;

// Builds one phase of a light's cycle. A light plays its list in order, each phase lasting
// `seconds`.
TSTrafficLight::TSLight Phase(LightType type, float seconds)
{
    TSTrafficLight::TSLight phase;
    phase.lightType = type;
    phase.lightTime = seconds;
    return phase;
}

// A lane, a 10 m junction and an exit lane, with one light that controls a point on the approach
// and a point on the connector. Tests fill in the phases before the first frame.
struct LightRig : TrafficRig {
    int approach = AddLane({0, 0, 0}, {100, 0, 0});
    int exit = AddLane({110, 0, 0}, {200, 0, 0});
    TSTrafficLight* light = nullptr;

    LightRig()
    {
        Connect(approach, exit);
        Bake();
        light = &harness.Spawn<TSTrafficLight>();
        // Each entry is lane, connector, point. Connector -1 means a point of the lane itself, so
        // these are lane point 20 and point 1 of the approach's first connector.
        light->pointsNormalLight = {{approach, -1, 20}, {approach, 0, 1}};
    }
    TSPoints& ConnectorPoint() { return manager.lanes[std::size_t(approach)].connectors[0].points[1]; }
    TSLaneConnector& Junction() { return manager.lanes[std::size_t(approach)].connectors[0]; }
};

}  // namespace

TEST(TrafficLights, RedEvictsTheCarOnAConnectorPointButNotOnALanePointAndGreenFreesBoth)
{
    LightRig rig;
    TrafficRig::Car car = rig.AddCar({80, 0, 0}, {1, 0, 0}, rig.approach, 20);
    const int carId = car.nav->myID;
    // The car holds both points before the light's first frame, so red has to take them over
    // rather than find them free.
    rig.LanePoint(rig.approach, 20).TryReserve(carId, car.ai);
    rig.ConnectorPoint().TryReserve(carId, car.ai);
    car.ai->gameObject().SetActive(false);   // parked: it would take its points back at once
    rig.light->lights = {Phase(LightType::Red, 1.0f), Phase(LightType::Green, 1.0f)};

    rig.harness.frames(1);
    const int lightId = rig.light->trafficLightID;
    EXPECT_TRUE(rig.LanePoint(rig.approach, 20).IsHeldBy(lightId));
    // On the lane point only the reservation ID passes to the light.
    EXPECT_EQ(rig.LanePoint(rig.approach, 20).carwhoReserved, car.ai) << "a lane point keeps its car record";
    EXPECT_TRUE(rig.ConnectorPoint().IsHeldByLightOrBlock());
    EXPECT_TRUE(rig.Junction().connectorReservedByTrafficLight);
    EXPECT_EQ(rig.manager.lanes[std::size_t(rig.approach)].trafficLight, rig.light);

    // 1.1 s is past the 1 s of red and well inside the green, which lasts until 2 s.
    rig.harness.seconds(1.1);
    // Green leaves the point free instead of handing it back to the car that held it before red.
    EXPECT_EQ(rig.LanePoint(rig.approach, 20).reservationID, 0);
    EXPECT_TRUE(rig.ConnectorPoint().IsFree());
    EXPECT_FALSE(rig.Junction().connectorReservedByTrafficLight);
    EXPECT_FLOAT_EQ(rig.Junction().remainingGreenLightTime, -1.0f);
}

TEST(TrafficLights, YellowHoldsOnlyWhenYellowStopsTraffic)
{
    for (bool yellowStops : {true, false}) {
        LightRig rig;
        rig.light->yellowLightsStopTraffic = yellowStops;
        rig.light->lights = {Phase(LightType::Green, 1.0f), Phase(LightType::Yellow, 1.0f)};
        rig.harness.frames(1);
        // The holder has to be there before the yellow begins, so that the result shows whether
        // yellow takes a held point or leaves it with ID 5.
        rig.LanePoint(rig.approach, 20).TryReserve(5, nullptr);   // reserved again while green
        rig.harness.seconds(1.1);
        const int expected = yellowStops ? rig.light->trafficLightID : 5;
        EXPECT_EQ(rig.LanePoint(rig.approach, 20).reservationID, expected) << yellowStops;
    }
}

TEST(TrafficLights, ALightWhosePhasesAreAllMissingLetsTheFramesGoOn)
{
    LightRig rig;
    // Phases are optional entries. With none present, a search for the next one could spin for
    // ever inside a frame, so merely coming back from the five frames is part of the check.
    rig.light->lights = {std::nullopt, std::nullopt};
    rig.harness.frames(5);
    EXPECT_TRUE(rig.LanePoint(rig.approach, 20).IsFree());
    EXPECT_EQ(rig.manager.lanes[std::size_t(rig.approach)].trafficLight, rig.light) << "it still registers";

    rig.light->lights[1] = Phase(LightType::Red, 1.0f);
    // The empty first entry stays in the list, so the light also has to step over it to reach the
    // red.
    rig.harness.frames(2);
    EXPECT_TRUE(rig.LanePoint(rig.approach, 20).IsHeldByLightOrBlock()) << "a phase put back is played";
}
