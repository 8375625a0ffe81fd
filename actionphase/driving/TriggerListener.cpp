/*
 * Switches the object's collider off on enable and back on a frame later, so it is inactive for
 * the remainder of the enabling frame.
 */
#include "actionphase/driving/TriggerListener.h"

#include "platform/game_object.h"
#include "platform/physics_collider.h"

void TriggerListener::OnEnable()
{
    Collider* collider = GetComponent<Collider>();
    if (!collider) return;
    collider->SetEnabled(false);
    StartRoutine(ReenableCollider(*collider));
}

Routine TriggerListener::ReenableCollider(Ref<Collider> collider)
{
    co_await NextFrame{};
    // Checked again because the collider may be gone after the wait.
    if (collider) collider->SetEnabled(true);
}
