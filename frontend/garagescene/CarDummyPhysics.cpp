/*
 * Lets a newly enabled car drop and settle under physics, then freezes it. Enabling restarts the
 * count of moving time; each frame with a non-kinematic body adds to it and copies the collider
 * poses to the wheel meshes, until the limit is reached and listeners are told.
 */
#include "frontend/garagescene/CarDummyPhysics.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "vehicle/car/CarStatus.h"
#include "vehicle/visuals/ForceShadowPos.h"

void CarDummyPhysics::Awake()
{
    if (!shadow) shadow = GetComponentInChildren<ForceShadowPos>(true);
    if (!carStatus) carStatus = GetComponent<CarStatus>();
}

void CarDummyPhysics::SetCarShadow(ForceShadowPos* plane)
{
    shadow = plane;
}

void CarDummyPhysics::OnEnable()
{
    frameCounter = 0.0f;
    stopped = false;
    RepositionWheels();
    if (ForceShadowPos* plane = shadow.get()) plane->CarStatusOnEnable();
}

void CarDummyPhysics::OnDisable()
{
    if (ForceShadowPos* plane = shadow.get()) plane->CarStatusOnDisable();
}

void CarDummyPhysics::RepositionWheels()
{
    const CarStatus* car = carStatus.get();
    if (!updateRenderWheels || !car) return;
    for (DummyWheel& wheel : wheels) wheel.RepositionWheel(car);
}

void CarDummyPhysics::Update()
{
    CarStatus* car = carStatus.get();
    Rigidbody* body = car ? car->carRigidbody.get() : nullptr;
    // A kinematic body is not simulated, so neither the count nor the wheel meshes need to
    // advance.
    if (body && body->isKinematic()) return;
    if (body && !stopped) Settle(engine().time().deltaTime());
    if (updateRenderWheels) RepositionWheels();
}

// Time counts only while the body moves and only for frames shorter than kLongestCountedFrame.
void CarDummyPhysics::Settle(float deltaTime)
{
    const Rigidbody& body = *carStatus->carRigidbody;
    if (body.velocity() != Vector3::zero() && deltaTime < kLongestCountedFrame) frameCounter += deltaTime;
    if (frameCounter < minSecondsToStopRidigbody) return;
    stopped = true;
    carStatus->StopRigidbody(true);
    // Update tests this flag right after Settle returns, so the frame that freezes the car no
    // longer moves its wheels.
    updateRenderWheels = false;
    CarStopped.Raise(this);
}
