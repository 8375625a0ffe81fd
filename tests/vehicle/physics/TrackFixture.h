// The test track with the test car, headless, one physics step per frame.
#pragma once

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "content/cars/TestCar.h"
#include "content/testscenes/TestTrack.h"
#include "platform/physics.h"
#include "vehicle/physics/VehicleTireEffects.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

class TrackFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    EngineHarness engine;
    PhysicsWorld& world = AddPhysics(engine.engine());

    TrackFixture()
    {
        RegisterTestTrack(engine.engine());
        RegisterTestCar(engine.engine());
        engine->scenes().LoadScene(TestTrack::kSceneName);
    }

    void steps(int count) { engine.frames(count, kStep); }
    void seconds(float time) { steps(static_cast<int>(time / kStep + 0.5f)); }

    struct Car {
        GameObject* root = nullptr;
        Tarmic::ZAV_VehicleControllerCustom* controller = nullptr;
        Rigidbody* body = nullptr;
        float speedKmh() const { return controller->speed() * 3.6f; }
    };

    // A car standing at position (its origin is on the ground between the wheels), heading degrees about up.
    Car SpawnCar(const Vector3& position = TestTrack::kStart, float heading = 0.0f)
    {
        Car car;
        car.root = engine->Instantiate(TestCar::kTemplateName,
                                       {.position = position, .rotation = Quaternion::Euler(0, heading, 0)});
        car.controller = car.root->GetComponent<Tarmic::ZAV_VehicleControllerCustom>();
        car.body = car.root->GetComponent<Rigidbody>();
        return car;
    }
    // As the driving scene does: the surface's smoke and debris are taken off the car before it goes.
    void RemoveCar(Car& car)
    {
        if (auto* effects = car.root->GetComponent<VehicleTireEffects>()) {
            effects->ResetTireSmokeEffect();
            effects->ResetTireAdditionalVFX();
        }
        engine->DestroyImmediate(*car.root);
        car = Car{};
    }
    // Spawns and lets the car settle on its springs.
    Car SettledCar(const Vector3& position = TestTrack::kStart, float heading = 0.0f)
    {
        Car car = SpawnCar(position, heading);
        seconds(1.5f);
        return car;
    }
};
