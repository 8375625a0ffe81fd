// The driving scene's chase camera as content sets it up, around a floating car body whose speed read-out and
// controller inputs the test sets by hand.
#pragma once

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "vehicle/camera/SpeedFeedback.h"
#include "vehicle/camera/VehicleCamera.h"
#include "vehicle/camera/VehicleCameraValues.h"
#include "vehicle/input/IngamePadController.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/physics/VehicleController.h"

// A car input whose speed read-out (twice the physical speed, as the real one) is set by the test.
class ScriptedSpeedInput : public ZAV_CarInput {
public:
    float metresPerSecond = 0.0f;
    // A value of 15 reads as 30 here, so callers that want the physical speed have to halve it.
    float Get_CurrentSpeed() override { return 2.0f * metresPerSecond; }
};

class CameraRig : public ::testing::Test {
protected:
    GameHarness game;
    // Needs the game's engine, and members initialise in declaration order, so game has to stay
    // above this line.
    PhysicsWorld& world = AddPhysics(game.engine());
    // The pointers from here on do not own anything; the objects and components belong to the
    // engine.
    ActionPhaseLogic* logic = nullptr;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    Tarmic::VehicleController* controller = nullptr;
    ScriptedSpeedInput* input = nullptr;
    VehicleCamera* chase = nullptr;
    SpeedFeedback* feedback = nullptr;
    Camera* camera = nullptr;

    CameraRig()
    {
        Engine& engine = game.engine();
        logic = &engine.CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
        car = &engine.CreateGameObject("Car");
        body = &car->AddComponent<Rigidbody>();
        // A velocity set by a test then stays free of falling speed, and the car does not drop
        // while time passes.
        body->SetUseGravity(false);
        controller = &car->AddComponent<Tarmic::VehicleController>();
        input = &car->AddComponent<ScriptedSpeedInput>();
        // In place before the rig goes active, so its components can find the driven car from
        // their first frame.
        logic->currentCarInput = input;
        logic->currentVehicleController = controller;

        GameObject& rig = engine.CreateGameObject("ChaseCamera");
        // Inactive while the components are added and linked, so they start at SetActive(true)
        // below with camera, shake transform and target already set.
        rig.SetActive(false);
        GameObject& effects = engine.CreateGameObject("Effects", rig.transform());
        // The camera hangs under Effects, and Effects under the rig, so its world position takes
        // in both the follow movement and the shake.
        GameObject& eye = engine.CreateGameObject("Camera", effects.transform());
        camera = &eye.AddComponent<Camera>();
        feedback = &rig.AddComponent<SpeedFeedback>();
        feedback->effects = &effects;
        chase = &rig.AddComponent<VehicleCamera>();
        chase->targetCamera = camera;
        chase->shakeTransform = &effects;
        chase->target = car;
        logic->vehicleCamera = chase;
        rig.SetActive(true);
        game.frames(1);
    }

    Vector3 RigPosition() const { return chase->transform().position(); }
    Vector3 CameraPosition() const { return camera->transform().position(); }
};
