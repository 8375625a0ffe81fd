/*
 * Adds wheel physics to the base crashable's release, freeze, reposition and despawn. A release
 * frees the body and switches the wheel colliders on through SetPhysicWheels; the other three
 * switch them off again. The same call sets activatePhysicWheels, which Update reads, so the
 * visual wheels are moved only while the colliders are on.
 */
#include "world/props/ZAV_CrashableObject_ParkedCar.h"

#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/physics_types.h"
#include "platform/wheel_collider.h"
#include "vehicle/visuals/TrafficBlobShadow.h"

void ZAV_CrashableObject_ParkedCar::TriggerEnterBehaviour(Collider& other)
{
    ZAV_CrashableObject::TriggerEnterBehaviour(other);
    Rigidbody* body = rb.get();
    if (!body) return;
    // With the constraints gone the car can move and tip on all axes, and the drag values return
    // to those kept in the original fields.
    body->SetConstraints(RigidbodyConstraints::None);
    body->SetUseGravity(true);
    body->SetAngularDrag(orginalAngularDrag);
    body->SetDrag(originalDrag);
    SetPhysicWheels(true);
}

void ZAV_CrashableObject_ParkedCar::CollisionEnterBehaviour(const Collision& collision)
{
    // A hit can come while the body is still kinematic. It is released first, because a kinematic
    // body does not respond to the force added below.
    if (Rigidbody* body = rb.get(); body && body->isKinematic() && collision.collider) {
        TriggerEnterBehaviour(*collision.collider);
    }
    ZAV_CrashableObject::CollisionEnterBehaviour(collision);
    // Comes on top of the collision's own response: at the default factor of 0.25, an impulse of
    // 400 adds another 100 in the same direction.
    if (Rigidbody* body = rb.get()) body->AddForce(collision.impulse * Re_BounceFactor, ForceMode::Impulse);
}

void ZAV_CrashableObject_ParkedCar::StopRigidbodyAfterHit_Logic()
{
    ZAV_CrashableObject::StopRigidbodyAfterHit_Logic();
    SetPhysicWheels(false);
}

void ZAV_CrashableObject_ParkedCar::DespawnPropElement()
{
    ZAV_CrashableObject::DespawnPropElement();
    SetPhysicWheels(false);
}

void ZAV_CrashableObject_ParkedCar::RepositionObject()
{
    ZAV_CrashableObject::RepositionObject();
    SetPhysicWheels(false);
    if (TrafficBlobShadow* shadow = blobShadow.get()) shadow->Respawn();
}

void ZAV_CrashableObject_ParkedCar::SetPhysicWheels(bool state)
{
    activatePhysicWheels = state;
    // The body is woken when the wheels go off as well as when they go on.
    if (Rigidbody* body = rb.get()) body->WakeUp();
    for (const ZavrentiSimplePhysicsCarWheel& wheel : wheels) {
        if (wheel.colliderWheel) wheel.colliderWheel->SetEnabled(state);
    }
}

void ZAV_CrashableObject_ParkedCar::Update()
{
    if (!activatePhysicWheels) return;
    for (const ZavrentiSimplePhysicsCarWheel& wheel : wheels) {
        // A wheel lacking its collider or its visual is passed over.
        if (!wheel.colliderWheel || !wheel.visualWheel) continue;
        wheel.colliderWheel->GetWorldPose(position, rotation);
        Transform& visual = wheel.visualWheel->transform();
        visual.SetPositionAndRotation(position, rotation);
        if (!wheel.flipVisuals) continue;
        // Read after the world pose is set, so these are the angles of this frame's pose relative
        // to the wheel's parent.
        eulerRotation = visual.localEulerAngles();
        // Half a turn about y makes the wheel face the other way, which also reverses its x axis,
        // so the x angle is negated to match. Angles of (10, 90, 0) become (-10, 270, 0).
        visual.SetLocalRotation(Quaternion::Euler(-eulerRotation.x, eulerRotation.y + 180.0f, eulerRotation.z));
    }
}
