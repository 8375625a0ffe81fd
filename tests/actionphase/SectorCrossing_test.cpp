// A drive over the city-airport border with the gas held all the way, as a player does: the border's cinematic
// parks the car past the border and the sector swap freezes it a moment; neither puts it back on the border line.
#include <gtest/gtest.h>

#include <cmath>

#include "DriveRun.h"
#include "content/sectors/WorldLayout.h"
#include "platform/physics_rigidbody.h"
#include "vehicle/physics/VehicleController.h"

namespace {
int GroundedWheels(const GameObject& car)
{
    int grounded = 0;
    for (const auto& wheel : car.GetComponent<Tarmic::VehicleController>()->wheelData()) grounded += wheel.grounded ? 1 : 0;
    return grounded;
}
}  // namespace

TEST(SectorCrossing, TheCarCrossesIntoTheAirportOnItsWheelsAndIsNeverPutBackOnTheBorderLine)
{
    constexpr float kBorder = WorldLayout::kCity.maxX;
    constexpr float kEnd = kBorder + 60.0f;
    DriveRun drive;
    drive.LoadDrive();
    ASSERT_TRUE(drive.UntilCar());
    drive.harness().seconds(2.0);
    drive.input->PressKey(KeyCode::W);
    bool pastBorder = false;
    int heldFrames = 0;
    for (int frame = 0; frame < 4000; ++frame) {
        drive.harness().frames(1);
        const GameObject& car = *drive.driver()->PlayerCar;
        const Vector3 at = car.transform().position();
        const Rigidbody& body = *car.GetComponent<Rigidbody>();
        if (body.isKinematic()) ++heldFrames;
        if (at.x > kBorder + 3.0f) pastBorder = true;
        if (pastBorder) ASSERT_GT(at.x, kBorder + 3.0f) << "put back on the border line, frame " << frame;
        if (at.x > kBorder + 10.0f && !body.isKinematic()) {
            ASSERT_EQ(GroundedWheels(car), 4) << "x=" << at.x;
            ASSERT_LT(std::fabs(at.y), 0.1f) << "x=" << at.x;
            ASSERT_LT(body.velocity().magnitude(), 60.0f) << "x=" << at.x;
        }
        if (at.x > kEnd) break;
    }
    EXPECT_GT(drive.driver()->PlayerCar->transform().position().x, kEnd);
    EXPECT_GT(heldFrames, 0) << "the sector swap froze the car";
    EXPECT_TRUE(drive.scenes->SceneIsLoaded(Scenes::LA_02_SceneAIRPORT));
    EXPECT_FALSE(drive.scenes->SceneIsLoaded(Scenes::LA_02_SceneCITY));
}
