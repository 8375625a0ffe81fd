/*
 * Holds an item frozen until the player's trigger reaches it, lets physics move it, and puts it
 * back when the car is far off. The trigger makes the body dynamic, the first hit by another
 * rigidbody clears conditionFlag_goodAsNew and starts CheckReposition, and that routine restores
 * the item and sets the flag again. The flag thus keeps further hits from starting a second
 * routine. Without a rigidbody none of this begins.
 */
#include "world/props/ZAV_RepositionItemBehaviour.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/physics_types.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "world/props/ZAV_ActivateCollidersOnHit.h"

void ZAV_RepositionItemBehaviour::Awake()
{
    rb = GetComponent<Rigidbody>();
    if (!rb) return;
    if (COM) rb->SetCenterOfMass(COM->transform().localPosition());
    rb->SetIsKinematic(true);
}

void ZAV_RepositionItemBehaviour::Start()
{
    originalGlobalPosition = transform().position();
    originalGlobalRotation = transform().rotation();
    gameObject().SetLayer(ActionPhaseLogic::detectPlayerLayer);
}

void ZAV_RepositionItemBehaviour::OnTriggerEnter(Collider& other)
{
    if (!other.GetComponent<PlayerTrigger>() || !rb || !conditionFlag_goodAsNew) return;
    rb->SetIsKinematic(false);
}

void ZAV_RepositionItemBehaviour::OnCollisionEnter(const Collision& collision)
{
    // A body that is still kinematic has not been released by the player yet, and contact with
    // something that has no rigidbody does not count as a hit.
    if (!collision.rigidbody || !rb || rb->isKinematic() || !conditionFlag_goodAsNew) return;
    conditionFlag_goodAsNew = false;
    if (activateColliersOnHit) activateColliersOnHit->ActivateColliders(true);
    StartRoutine(CheckReposition());
}

Routine ZAV_RepositionItemBehaviour::CheckReposition()
{
    // Squared once to compare with sqrMagnitude: the default distance of 100 becomes 10000.
    const float limit = minimunDistanceToRespawn * minimunDistanceToRespawn;
    while (!conditionFlag_goodAsNew) {
        // While no car is found the routine keeps waiting and looks again every secondsToRefresh.
        if (!carReference) {
            ActionPhaseLogic* driver = ActionPhaseLogic::instance();
            ZAV_CarInput* input = driver ? driver->currentCarInput.get() : nullptr;
            if (input) carReference = &input->gameObject();
        }
        if (carReference && (transform().position() - carReference->transform().position()).sqrMagnitude() > limit) {
            RepositionObject();
            // Set here and not in RepositionObject, so a direct call to that method leaves this
            // routine running.
            conditionFlag_goodAsNew = true;
            co_return;
        }
        co_await WaitForSeconds{secondsToRefresh};
    }
}

void ZAV_RepositionItemBehaviour::RepositionObject()
{
    if (activateColliersOnHit) activateColliersOnHit->ActivateColliders(false);
    if (!rb) return;
    if (!rb->isKinematic()) {
        // Motion is cleared while the body is still dynamic, before it is frozen again.
        rb->SetVelocity(Vector3{});
        rb->SetAngularVelocity(Vector3{});
    }
    rb->SetIsKinematic(true);
    transform().SetPositionAndRotation(originalGlobalPosition, originalGlobalRotation);
    // The body gets the same pose as the transform so that the two agree.
    rb->SetPosition(originalGlobalPosition);
    rb->SetRotation(originalGlobalRotation);
}
