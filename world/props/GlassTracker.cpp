/*
 * Recycles one set of shards: Spawn switches it on, moves it to the pane and resets the pieces,
 * and Deactivate puts it away for another use.
 */
#include "world/props/GlassTracker.h"

#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"

// Shards wait switched off until a pane needs them.
void GlassTracker::Awake()
{
    gameObject().SetActive(false);
}

void GlassTracker::Spawn(Transform& root)
{
    gameObject().SetActive(true);
    transform().SetPositionAndRotation(root.position(), root.rotation());
    for (const Ref<Rigidbody>& piece : pieces) {
        if (!piece) continue;
        // Pieces go back to the origin of their parent, undoing the scatter of an earlier break.
        piece->transform().SetLocalPosition(Vector3{});
        piece->transform().SetLocalRotation(Quaternion::identity());
        // Speed and spin left over from the last use would otherwise fling the pieces away from
        // their reset pose.
        piece->SetVelocity(Vector3{});
        piece->SetAngularVelocity(Vector3{});
    }
}

void GlassTracker::Deactivate()
{
    gameObject().SetActive(false);
}
