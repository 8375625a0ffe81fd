/*
 * Forwards a player-layer collision on one part to the prop, whose own handler then sets all the
 * parts falling.
 */
#include "world/props/ZAV_CrashableObject_Part.h"

#include "platform/game_object.h"
#include "platform/lod.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/physics_types.h"
#include "world/props/ZAV_CrashableObject_MultipleParts.h"

void ZAV_CrashableObject_Part::Start()
{
    // Looked up while the part is still under its prop; a release unparents it, so a later search
    // upwards would not find the prop.
    crashable = GetComponentInParent<ZAV_CrashableObject_MultipleParts>();
}

void ZAV_CrashableObject_Part::OnCollisionEnter(const Collision& collision)
{
    ZAV_CrashableObject_MultipleParts* prop = crashable.get();
    if (!prop || !collision.collider || collision.collider->gameObject().layer() != prop->playerLayer) return;
    if (!rb) rb = GetComponent<Rigidbody>();
    // This part gets its gravity before the prop handles the hit, provided the other side has a
    // rigidbody.
    if (Rigidbody* body = rb.get(); body && collision.rigidbody && !body->useGravity()) body->SetUseGravity(true);
    prop->CollisionEnterBehaviour(collision);
    if (LODGroup* group = prop->GetComponent<LODGroup>()) group->ForceLOD(0);
}
