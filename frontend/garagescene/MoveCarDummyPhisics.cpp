/*
 * Drives a display car forward for a set time, turns its front wheels and then brakes. GoForwad
 * prepares the car anew and starts the Drive routine, which hands over to Steer once the time is
 * used up. Wheel colliders and the dummy's wheels are paired by index, so both lists must have the
 * same order.
 */
#include "frontend/garagescene/MoveCarDummyPhisics.h"

#include <cmath>
#include <string>

#include "frontend/garagescene/CarDummyPhysics.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/wheel_collider.h"
#include "vehicle/visuals/ForceShadowPos.h"

namespace {
const WheelFrictionCurve kDriveFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
}  // namespace

CarDummyPhysics* MoveCarDummyPhisics::Dummy() const
{
    return GetComponent<CarDummyPhysics>();
}

void MoveCarDummyPhisics::Start()
{
    Prepare();
    UpdateSteer(0.0f);
}

void MoveCarDummyPhisics::Prepare()
{
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body) body->SetConstraints(RigidbodyConstraints::None);
    tractionWheels.clear();
    for (WheelCollider* wheel : gameObject().GetComponentsInChildren<WheelCollider>(true)) tractionWheels.emplace_back(*wheel);
    if (ForceShadowPos* shadow = gameObject().GetComponentInChildren<ForceShadowPos>(true)) {
        // The blob shadow is removed before the car starts to move.
        engine().Destroy(shadow->gameObject());
    }
    CarDummyPhysics* dummy = Dummy();
    for (std::size_t i = 0; i < tractionWheels.size(); ++i) {
        if (dummy && i < dummy->wheels.size()) dummy->wheels[i].steerAngle = 0.0f;
        WheelCollider& wheel = *tractionWheels[i];
        wheel.forwardFriction = kDriveFriction;
        wheel.sidewaysFriction = kDriveFriction;
        wheel.ConfigureVehicleSubsteps(substepSpeed, physicsSubstepsBelow, physicsSubstepsAbove);
    }
    // Released last, so the simulation starts with the friction and substeps already set.
    if (body) body->SetIsKinematic(false);
}

void MoveCarDummyPhisics::GoForwad(float speed, float time)
{
    Prepare();
    StartRoutine(Drive(speed, time));
}

void MoveCarDummyPhisics::UpdateSteer(float tAngle)
{
    CarDummyPhysics* dummy = Dummy();
    for (std::size_t i = 0; i < tractionWheels.size(); ++i) {
        WheelCollider* wheel = tractionWheels[i].get();
        if (!wheel) continue;
        // Only colliders with an F in their name steer; the others are held straight.
        const float angle = wheel->gameObject().name().find('F') != std::string::npos ? tAngle : 0.0f;
        wheel->steerAngle = angle;
        // DummyWheel writes its own angle to the collider at each reposition, so without this copy
        // it would undo the steering.
        if (dummy && i < dummy->wheels.size()) dummy->wheels[i].steerAngle = angle;
    }
}

Routine MoveCarDummyPhisics::Drive(float speed, float time)
{
    while (time > 0.0f) {
        // Repeated on each step because CarDummyPhysics switches the flag off when it decides that
        // the car has settled.
        if (CarDummyPhysics* dummy = Dummy()) dummy->SetUpdateRenderWheels(true);
        for (const Ref<WheelCollider>& wheel : tractionWheels) {
            if (!wheel) continue;
            wheel->motorTorque = speed;
            wheel->steerAngle = 0.0f;
        }
        if (CarDummyPhysics* dummy = Dummy()) {
            for (DummyWheel& shown : dummy->wheels) shown.steerAngle = 0.0f;
        }
        co_await WaitForFixedUpdate{};
        // A time of 1 s with a fixed step of 0.02 s gives about 50 steps.
        time -= engine().time().fixedDeltaTime();
    }
    // The motor torque is still applied during the turn; it is cleared only once the wheels have
    // reached the angle.
    co_await Steer(kTurnAngle);
    for (const Ref<WheelCollider>& wheel : tractionWheels) {
        if (!wheel) continue;
        wheel->motorTorque = 0.0f;
        // The drive value serves as the brake torque too, so a stronger drive also brakes harder.
        wheel->brakeTorque = speed;
    }
}

Routine MoveCarDummyPhisics::Steer(float angle)
{
    // Starts from the first collider's present angle, or from 0 when there is none.
    float current = tractionWheels.empty() || !tractionWheels.front() ? 0.0f : tractionWheels.front()->steerAngle;
    while (std::abs(angle - current) > kSteerTolerance) {
        const float step = steerSpeed * engine().time().deltaTime();
        current += angle > current ? step : -step;
        UpdateSteer(current);
        co_await WaitFrames{1};
    }
    // The loop ends within the tolerance, so this sets the exact angle.
    UpdateSteer(angle);
}
