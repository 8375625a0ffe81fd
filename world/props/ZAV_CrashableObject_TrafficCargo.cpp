/*
 * Frees a truck's cargo, starts it at the bay's motion and hands it back when it is to be
 * repositioned. Start and InitialImpulse each fetch the body if it is not set, so either can run
 * first.
 */
#include "world/props/ZAV_CrashableObject_TrafficCargo.h"

#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"
#include "world/props/PropElementTrafficCargo.h"

// Does its own setup and does not call the base start.
void ZAV_CrashableObject_TrafficCargo::Start()
{
    if (!rb) rb = GetComponent<Rigidbody>();
    Rigidbody* body = rb.get();
    if (body && COM) body->SetCenterOfMass(COM->transform().localPosition());
    SetKinematic(false);
    if (body) body->SetUseGravity(true);
    ReasignRespawnPositions(transform().position(), transform().rotation());
    // Kept squared so that it can be compared with a squared distance without a root: a distance
    // of 10 gives 100.
    minimumSquareDistanceToRespawn = minimunDistanceToRespawn * minimunDistanceToRespawn;
}

void ZAV_CrashableObject_TrafficCargo::InitialImpulse(Rigidbody* cargoBay)
{
    if (!rb) rb = GetComponent<Rigidbody>();
    Rigidbody* body = rb.get();
    if (!body) return;
    SetKinematic(false);
    body->SetUseGravity(true);   // a cargo back from its pool rests without gravity
    if (!cargoBay) return;
    // Without this a cargo leaving a truck at speed 15 would start from rest and drop behind it.
    body->SetVelocity(cargoBay->velocity());
    body->SetAngularVelocity(cargoBay->angularVelocity());
}

void ZAV_CrashableObject_TrafficCargo::RepositionObject()
{
    // The body is stilled and made kinematic before the element takes the cargo back, so no motion
    // is left over for its next use.
    if (Rigidbody* body = rb.get()) {
        ZeroVelocities();
        SetKinematic(true);
        body->SetUseGravity(false);
    }
    if (PropElementTrafficCargo* element = propElementTC.get()) element->DespawnTrafficCargoProp();
    FreezeRotationIfWanted();
}
