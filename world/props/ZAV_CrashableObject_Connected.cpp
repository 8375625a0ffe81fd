/*
 * Passes a release or a hit on to the listed neighbours after the base behaviour has run for this
 * prop, so both travel along chains of connected props. Two different checks keep the passing from
 * going on without end: a release looks at the body's kinematic state, a hit at the passingHitOn
 * flag.
 */
#include "world/props/ZAV_CrashableObject_Connected.h"

#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/physics_types.h"
#include "world/props/ZAV_CrashableObject_ConnectedParent.h"

void ZAV_CrashableObject_Connected::TriggerEnterBehaviour(Collider& other)
{
    Rigidbody* body = rb.get();
    Rigidbody* entering = other.attachedRigidbody();
    // A body that is no longer kinematic returns here, so a second release of a loose prop is not
    // passed on.
    if (!IsOnPlayerLayer(other.gameObject()) || !body || !body->isKinematic() || !entering || entering->isKinematic()) {
        return;
    }
    ZAV_CrashableObject::TriggerEnterBehaviour(other);
    for (const Ref<ZAV_CrashableObject>& connected : connectedCrashable) {
        if (connected) connected->TriggerEnterBehaviour(other);
    }
}

void ZAV_CrashableObject_Connected::CollisionEnterBehaviour(const Collision& collision)
{
    // If A and B list each other, B's call back into A ends here, because A is still inside its
    // loop.
    if (passingHitOn) return;
    ZAV_CrashableObject::CollisionEnterBehaviour(collision);
    passingHitOn = true;
    for (const Ref<ZAV_CrashableObject>& connected : connectedCrashable) {
        if (connected) connected->CollisionEnterBehaviour(collision);
    }
    passingHitOn = false;
    // Neighbours get a hit from anything, but the group's parent hears only of hits by the player
    // layer.
    if (crashableParent && collision.collider && IsOnPlayerLayer(collision.collider->gameObject())) {
        crashableParent->SetCrashed();
    }
}

void ZAV_CrashableObject_Connected::RepositionObject()
{
    ZAV_CrashableObject::RepositionObject();
    // Lets the group crash, and be reported, again after a reset.
    if (crashableParent) crashableParent->ResetCrashed();
}
