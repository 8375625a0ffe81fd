#include "vehicle/car/CarStatus.h"

#include "platform/game_object.h"

void CarStatus::Awake()
{
    if (!carRigidbody) carRigidbody = gameObject().GetComponent<Rigidbody>();
}

void CarStatus::Init()
{
    if (isInited) return;
    isInited = true;
    if (!carRigidbody) carRigidbody = gameObject().GetComponent<Rigidbody>();
}

void CarStatus::StopRigidbody(bool action)
{
    Rigidbody* body = carRigidbody.get();
    if (!body) return;
    // Velocities are cleared while the body is still dynamic: a kinematic body ignores velocity writes.
    if (!action) body->SetIsKinematic(false);
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    if (action) body->SetIsKinematic(true);
}
