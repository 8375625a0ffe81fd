// Twenty test cars on the test track, in two packs driving at each other over the ramp and through two trigger
// gates, under a fixed pattern of throttle, brake, handbrake and steering: the same run must come out the same
// in this process and in another one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DeterminismCheck.h"
#include "content/cars/TestCar.h"
#include "content/testscenes/TestTrack.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "vehicle/physics/VehicleRandom.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

namespace {
constexpr int kCars = 20;

// Two packs of ten, five abreast and two deep, 70 m apart across the ramp (its foot at z = -1000).
InstantiateParams StartOf(int car)
{
    const bool north = car >= kCars / 2;
    const float x = TestTrack::kRampFoot.x - 9.0f + 4.5f * static_cast<float>(car % 5);
    const float row = 8.0f * static_cast<float>((car / 5) % 2);
    const float z = north ? -965.0f + row : -1035.0f - row;
    return {.position = Vector3(x, 0.0f, z), .rotation = Quaternion::Euler(0.0f, north ? 180.0f : 0.0f, 0.0f)};
}

void Gate(Engine& engine, float z)
{
    GameObject& gate = engine.CreateGameObject("Gate");
    gate.transform().SetPosition({TestTrack::kRampFoot.x, 1.5f, z});
    BoxCollider& box = gate.AddComponent<BoxCollider>();
    box.SetSize({40.0f, 3.0f, 1.0f});
    box.SetIsTrigger(true);
}

void BuildScene(Engine& engine)
{
    VehicleRandom::Seed(7);
    AddPhysics(engine);
    RegisterTestTrack(engine);
    RegisterTestCar(engine);
    engine.scenes().LoadScene(TestTrack::kSceneName);
    Gate(engine, -1015.0f);
    Gate(engine, -975.0f);
    for (int car = 0; car < kCars; ++car) engine.Instantiate(TestCar::kTemplateName, StartOf(car));
}

// Each car weaves and runs a cycle of 250 steps of its own phase: drive, brake, reverse; every fourth pulls the
// handbrake mid-drive.
void Drive(Engine& engine, int step)
{
    const auto cars = engine.FindObjectsOfType<Tarmic::ZAV_VehicleControllerCustom>();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        Tarmic::ZAV_VehicleControllerCustom& car = *cars[i];
        const int cycle = (step + 37 * static_cast<int>(i)) % 250;
        car.steerInput = 0.6f * std::sin(0.04f * static_cast<float>(step) + 0.7f * static_cast<float>(i));
        car.throttleInput = cycle < 180 ? 1.0f : (cycle < 200 ? 0.0f : -0.6f);
        car.brakeInput = cycle >= 180 && cycle < 200 ? 1.0f : 0.0f;
        car.handbrakeInput = i % 4 == 0 && cycle > 120 && cycle < 140 ? 1.0f : 0.0f;
    }
}

int CountOf(const DeterminismRecord& record, const std::string& hook)
{
    return static_cast<int>(std::count_if(record.journal.begin(), record.journal.end(),
                                          [&](const std::string& line) { return line.find(hook) != std::string::npos; }));
}
}   // namespace

TEST(Determinism, TwentyCarsOnTheTestTrackRepeatBitForBit)
{
    const DeterminismRecord record = DeterminismCheck::Expect({.buildScene = BuildScene, .applyInput = Drive, .steps = 1000});
    // The run has to exercise what could go out of order: cars meeting cars and walls, and the gates.
    EXPECT_GT(CountOf(record, ".CollisionEnter"), 20);
    EXPECT_GT(CountOf(record, ".CollisionExit"), 10);
    EXPECT_GT(CountOf(record, ".TriggerEnter"), 20);
    EXPECT_GT(CountOf(record, ".TriggerExit"), 20);
}
