// Road blocks holding their points and marking the way before them.
#include <gtest/gtest.h>

#include "TrafficRig.h"
#include "platform/game_object.h"
#include "world/traffic/TSRoadBlock.h"

TEST(TrafficRoadBlocks, ABlockOnAJunctionsFirstPointHoldsTheLaneEndAndMarksFortyMetresBeforeIt)
{
    TrafficRig rig;
    const int approach = rig.AddLane({0, 0, 0}, {100, 0, 0});
    const int exit = rig.AddLane({110, 0, 0}, {200, 0, 0});
    rig.Connect(approach, exit);
    rig.Bake();
    GameObject& object = rig.harness->CreateGameObject("RoadBlock");
    // The object stays inactive until the blocking points are set, because activating it is what
    // makes the block take them.
    object.SetActive(false);
    TSRoadBlock& block = object.AddComponent<TSRoadBlock>();
    // The order here is lane, connector, point; connector -1 would mean the lane itself.
    block.blockingPoints = {{approach, 0, 0}};
    object.SetActive(true);

    const int id = block.myID;
    TSPoints& junctionStart = rig.manager.lanes[std::size_t(approach)].connectors[0].points[0];
    EXPECT_TRUE(junctionStart.IsHeldBy(id));
    EXPECT_TRUE(rig.LanePoint(approach, 25).IsHeldBy(id)) << "the lane's last point";
    // Point 15 lies 100 - 60 = 40 m before the junction and is still marked; point 14, at 44 m, is
    // not.
    for (int p = 0; p <= 25; ++p) {
        EXPECT_EQ(rig.LanePoint(approach, p).roadBlockAhead, p >= 15) << "point " << p << " lies " << 100 - 4 * p << " m before";
    }

    // The fields are written directly, since TryReserve refuses a second id while the block holds
    // the point.
    rig.LanePoint(approach, 25).carwhoReserved = nullptr;
    rig.LanePoint(approach, 25).reservationID = 42;   // a car slipped in meanwhile: released all the same
    object.SetActive(false);
    EXPECT_TRUE(junctionStart.IsFree());
    EXPECT_TRUE(rig.LanePoint(approach, 25).IsFree());
    for (int p = 0; p <= 25; ++p) EXPECT_FALSE(rig.LanePoint(approach, p).roadBlockAhead);
}

TEST(TrafficRoadBlocks, ABlockedLanePointMakesTheCarBehindBrakeFromItsReachPlusTenMetres)
{
    TrafficRig rig;
    const int lane = rig.AddLane({0, 0, 0}, {200, 0, 0});
    rig.Bake();
    GameObject& object = rig.harness->CreateGameObject("RoadBlock");
    object.SetActive(false);
    object.AddComponent<TSRoadBlock>().blockingPoints = {{lane, -1, 20}};
    object.SetActive(true);
    // 64 / 7.848 + 2 gives a reach of about 10.16 m. The front then stands 19.16 m before point 20
    // at 80 m, inside reach plus ten, and the expected brake is 10.16 / 19.16, about 0.53.
    const float reach = 8.0f * 8.0f / (2.0f * 0.4f * 9.81f) + 2.0f;
    const float front = 80.0f - (reach + 9.0f);
    TrafficRig::Car car = rig.AddCar({front - 2.0f, 0, 0}, {1, 0, 0}, lane, static_cast<int>((front - 2.0f) / 4.0f), 8.0f);
    EXPECT_NEAR(car.ai->GetBrake(), reach / (reach + 9.0f), 1e-3f);
    EXPECT_TRUE(car.ai->earlyBrakePoint);
}
