/*
 * Puts a complete car on the test track, sets its controller inputs or gives its body a velocity,
 * steps the physics and compares the motion with plausible ranges. The limits are wide on purpose:
 * they pin down believable behaviour, not exact numbers. Tests that run several cars remove each
 * one before the next is placed. The surface tests also look up a ground material by name and
 * check the effects it lends to the car.
 */
#include <cmath>

#include "TrackFixture.h"
#include "vehicle/physics/GroundMaterialManager.h"
#include "platform/particles.h"
#include "vehicle/physics/TireMarksRenderer.h"
#include "vehicle/physics/TireParticleEmitter.h"
#include "vehicle/physics/ZAV_TireAdditionalVFX.h"
#include "vehicle/physics/ZAV_TireSmoke.h"

using Driving = TrackFixture;

namespace {
// One physics step is 0.02 s, so 50 steps make a second.
float Seconds(int stepsTaken) { return static_cast<float>(stepsTaken) * 0.02f; }
}   // namespace

TEST_F(Driving, FullThrottleGivesAPlausibleZeroToHundredAndTopSpeed)
{
    Car car = SettledCar();
    car.controller->throttleInput = 1.0f;
    // -1 means not reached yet. The loop gives up after 1750 steps, or 35 s, and the assertion
    // below then stops the test before the value is used as a time.
    int toHundred = -1;
    for (int i = 1; i <= 1750 && toHundred < 0; ++i) {
        steps(1);
        if (car.speedKmh() >= 100.0f) toHundred = i;
    }
    ASSERT_GT(toHundred, 0);
    EXPECT_GT(Seconds(toHundred), 7.0f) << "a 1,200 kg hatchback is no sports car";
    EXPECT_LT(Seconds(toHundred), 14.0f);
    // Fills up to 30 s from the start whatever the sprint took: after a sprint of 10 s it runs 20
    // s more. The two seconds that follow give the average acceleration checked below.
    seconds(30.0f - Seconds(toHundred));
    const float before = car.controller->speed();
    seconds(2.0f);
    const float top = car.speedKmh();
    EXPECT_GT(top, 140.0f);
    EXPECT_LT(top, 200.0f);
    EXPECT_LT((car.controller->speed() - before) / 2.0f, 0.3f) << "close to its top speed after 32 s";
    EXPECT_NEAR(car.root->transform().position().x, 0.0f, 1.0f) << "drives straight";
    EXPECT_GT(car.root->transform().up().y, 0.99f);
}

TEST_F(Driving, FullBrakeFromHundredStopsInAPlausibleDistance)
{
    Car car = SettledCar();
    car.controller->throttleInput = 1.0f;
    while (car.speedKmh() < 100.0f) steps(1);
    car.controller->throttleInput = 0.0f;
    car.controller->brakeInput = 1.0f;
    const float start = car.root->transform().position().z;
    // The car is slightly past 100 km/h here, as speed is checked once a step. Entering at 28 m/s,
    // for example, the measured distance is scaled by (27.78 / 28)^2, about 0.984.
    const float entry = car.controller->speed();
    int taken = 0;
    // The limit of 500 steps, or 10 s, ends the loop for a car that never stops; the time check
    // below then fails.
    while (car.controller->speed() > 0.05f && taken < 500) {
        steps(1);
        ++taken;
    }
    // Scaled to exactly 100 km/h: distance goes with the square of the speed.
    const float distance = (car.root->transform().position().z - start) * std::pow(27.78f / entry, 2.0f);
    EXPECT_GT(distance, 35.0f);
    EXPECT_LT(distance, 55.0f);
    EXPECT_LT(Seconds(taken), 5.0f);
    EXPECT_NEAR(car.root->transform().position().x, 0.0f, 0.5f);
    // Another second with the brake held shows that the car doesn't creep.
    seconds(1.0f);
    EXPECT_LT(car.body->velocity().magnitude(), 0.05f) << "held still on the brake";
}

TEST_F(Driving, FullSteeringAtModerateSpeedTurnsWithoutRollingOver)
{
    for (float steer : {-1.0f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "steer " << steer);
        Car car = SettledCar(TestTrack::kStart + Vector3(steer * 60.0f, 0, 0));
        car.controller->throttleInput = 1.0f;
        while (car.speedKmh() < 50.0f) steps(1);
        car.controller->throttleInput = 0.3f;
        car.controller->steerInput = steer;
        // The height of the car's up vector is 1 when upright; the limit of 0.9 allows a tilt of
        // about 26 degrees.
        float lowestUp = 1.0f;
        // Adds up the signed angle of each step, because comparing only the first and last heading
        // would wrap: a turn of 200 degrees would read as -160.
        float turned = 0.0f;
        Vector3 heading = car.root->transform().forward();
        for (int i = 0; i < 200; ++i) {
            steps(1);
            lowestUp = std::min(lowestUp, car.root->transform().up().y);
            const Vector3 now = car.root->transform().forward();
            turned += Vector3::SignedAngle(heading, now, Vector3::up());
            heading = now;
        }
        EXPECT_GT(lowestUp, 0.9f) << "stays on its wheels";
        // Multiplying by the steer makes a turn to the correct side positive for both runs: -130 *
        // -1 = 130.
        EXPECT_GT(turned * steer, 120.0f) << "turns towards the steer";
        EXPECT_TRUE(car.controller->fullGrounded);
        RemoveCar(car);
    }
}

TEST_F(Driving, DroppedFromOneMetreItSettlesOnItsSpringsWithoutJitter)
{
    Car car = SpawnCar(TestTrack::kStart + Vector3(0, 1.0f, 0));
    // The fall and the bouncing have to be over before the one-second window below is measured.
    seconds(3.0f);
    // Starting from opposite infinities lets the first sample set both limits.
    float highest = -Mathf::Infinity, lowest = Mathf::Infinity;
    int reversals = 0;
    float lastSpeed = car.body->velocity().y;
    for (int i = 0; i < 50; ++i) {
        steps(1);
        const float y = car.body->position().y;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
        const float speed = car.body->velocity().y;
        // A negative product means the vertical speed changed sign. Speeds up to 0.001 are
        // ignored, so numerical noise around rest isn't counted as jitter.
        if (std::abs(speed) > 1e-3f && speed * lastSpeed < 0.0f) ++reversals;
        lastSpeed = speed;
    }
    EXPECT_LT(highest - lowest, 0.002f);
    EXPECT_EQ(reversals, 0);
    EXPECT_LT(car.body->angularVelocity().magnitude(), 0.01f);
    EXPECT_NEAR(car.body->position().y, 0.0f, 0.05f) << "on its springs, tyres on the ground";
    for (const auto& wd : car.controller->wheelData()) {
        EXPECT_TRUE(wd.grounded);
        EXPECT_NEAR(wd.suspensionCompression, wd.collider->suspensionSpring.targetPosition, 0.03f);
    }
}

TEST_F(Driving, AtHundredFiftyKmhItDoesNotTunnelThroughAWall)
{
    struct Case { float heading; Vector3 start; };
    // Both starts lie 40 m before the track's limit in the direction the car faces.
    const Case cases[] = {{0.0f, {0, 0, TestTrack::kHalfLength - 40.0f}},                                     // nose first
                          {90.0f, {TestTrack::kHalfWidth - 40.0f, 0, 0}}};                                   // nose first east
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading);
        Car car = SettledCar(c.start, c.heading);
        // 41.7 m/s is 150 km/h, about 0.83 m in one step, enough to jump past a thin obstacle if
        // only the end positions were tested.
        car.body->SetVelocity(car.root->transform().forward() * 41.7f);
        car.controller->throttleInput = 1.0f;
        // At that speed two seconds would cover about 83 m, twice the way to the limit, so the car
        // has surely got there.
        seconds(2.0f);
        const Vector3 at = car.body->position();
        EXPECT_LT(at.z, TestTrack::kHalfLength);
        EXPECT_LT(at.x, TestTrack::kHalfWidth);
        RemoveCar(car);
    }
}

namespace {
// Finds the entry whose physic material has this name, or null if there is none. The manager must
// exist and its entries must each have a physic material, since both are used directly.
std::shared_ptr<GroundMaterial> Surface(const char* name)
{
    for (const auto& entry : GroundMaterialManager::Instance->groundMaterials) {
        if (entry->physicMaterial->name == name) return entry;
    }
    return nullptr;
}
}   // namespace

TEST_F(Driving, OnTheGrassTheWheelsTakeItsGripDragAndEffectsAndKeepItInTheAir)
{
    const auto grass = Surface("Grass");
    ASSERT_TRUE(grass);
    // Coasting from the same speed on each surface: grass has more drag.
    float coasted[2] = {};
    // Index 0 is asphalt and 1 is grass, here and in the results of both loops.
    const Vector3 places[2] = {TestTrack::kStart + Vector3(-40, 0, 0), TestTrack::kGrassCentre + Vector3(0, 0, -60)};
    for (int i = 0; i < 2; ++i) {
        Car car = SettledCar(places[i]);
        car.body->SetVelocity({0, 0, 15});
        seconds(3.0f);
        coasted[i] = car.controller->speed();
        if (i == 1) {
            for (const auto& wd : car.controller->wheelData()) EXPECT_EQ(wd.groundMaterial, grass);
            // The effects belong to the surface and are lent to a car: _vehicleController names
            // the car that has them, and the particle systems hang on its wheels meanwhile.
            ZAV_TireAdditionalVFX* debris = grass->tireDebryVFX_01.get();
            ASSERT_TRUE(debris);
            EXPECT_EQ(debris->_vehicleController, car.controller);
            ParticleSystem* leftFront = debris->AdditionalWheelVFX[0].get();
            EXPECT_EQ(leftFront->transform().parent(), car.controller->wheelData()[0].transform);
            EXPECT_TRUE(leftFront->emission.enabled);
            EXPECT_GT(grass->particleEmitter->particles->particleCount(), 0) << "grass bits thrown";
            EXPECT_EQ(Surface("Asphalt")->tireSmokeEmitter->_vehicleController, nullptr) << "asphalt smoke let go";

            // Lifted by 3 m, the car can't fall back within three steps, or 0.06 s, so the wheels
            // are certainly in the air.
            car.body->SetPosition(car.body->position() + Vector3(0, 3, 0));
            steps(3);
            for (const auto& wd : car.controller->wheelData()) {
                EXPECT_FALSE(wd.grounded);
                EXPECT_EQ(wd.groundMaterial, grass) << "the surface is kept while airborne";
            }
            EXPECT_FALSE(leftFront->emission.enabled);
        }
        RemoveCar(car);
    }
    EXPECT_LT(coasted[1], coasted[0] - 1.0f);

    // Braking from 15 m/s: less grip, longer stop.
    float stopped[2] = {};
    for (int i = 0; i < 2; ++i) {
        // Moved 20 m sideways from the coasting runs, on the same surfaces.
        Car car = SettledCar(places[i] + Vector3(20, 0, 0));
        car.body->SetVelocity({0, 0, 15});
        car.controller->brakeInput = 1.0f;
        const float start = car.body->position().z;
        seconds(4.0f);
        stopped[i] = car.body->position().z - start;
        RemoveCar(car);
    }
    // The margin is 15 percent: if asphalt takes 15 m, grass must take more than 17.25 m.
    EXPECT_GT(stopped[1], stopped[0] * 1.15f);
}

TEST_F(Driving, HardBrakingLeavesSkidMarksOnTheAsphalt)
{
    Car car = SettledCar();
    TireMarksRenderer* marks = Surface("Asphalt")->marksRenderer.get();
    ASSERT_TRUE(marks);
    car.body->SetVelocity({0, 0, 25});
    car.controller->brakeInput = 1.0f;
    car.controller->handbrakeInput = 1.0f;
    seconds(2.0f);
    EXPECT_GT(marks->m_markCount, 10);
    EXPECT_TRUE(marks->mesh.visible);
    EXPECT_GT(marks->mesh.uploads, 0u);
    // The wide centre mark runs the width between the wheels while the car goes straight.
    TireMarksRenderer* centre = Surface("Asphalt")->marksRenderer_extra.get();
    ASSERT_GT(centre->m_markCount, 1);
    // The count keeps growing while the array is reused as a ring, so the newest mark is at (count
    // - 1) modulo the size: with a size of 100 and a count of 205 that is index 4. The assertion
    // above keeps the index from going negative.
    const MarkPoint& last = centre->m_markPoints[static_cast<std::size_t>((centre->m_markCount - 1) % centre->m_markArraySize)];
    EXPECT_NEAR((last.posl - last.posr).magnitude(), TestCar::kTrack + 0.195f, 0.05f);
}
