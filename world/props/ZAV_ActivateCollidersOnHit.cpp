/*
 * Sets one enabled state on the whole list, passing over empty entries.
 */
#include "world/props/ZAV_ActivateCollidersOnHit.h"

#include "platform/physics_collider.h"

void ZAV_ActivateCollidersOnHit::ActivateColliders(bool activate)
{
    for (const Ref<Collider>& collider : collidersToActivate) {
        if (collider) collider->SetEnabled(activate);
    }
}
