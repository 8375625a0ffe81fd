/*
 * Takes the loose parts through a cycle of parked, released, hit, frozen and parked again. Awake
 * saves each part's local pose, a release unparents the parts and lets them float, and a hit by
 * the player gives them gravity. ResetParts gathers them back under the prop. The saved poses are
 * matched to SubParts by index, so the three lists must keep the same order.
 */
#include "world/props/ZAV_CrashableObject_MultipleParts.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/physics_types.h"

namespace {
// Takes away linear and angular motion, so a part brings none into its next state.
void Still(Rigidbody& part)
{
    part.SetVelocity(Vector3::zero());
    part.SetAngularVelocity(Vector3::zero());
}
}  // namespace

void ZAV_CrashableObject_MultipleParts::Awake()
{
    ZAV_CrashableObject::Awake();
    partsOriginalPosition.clear();
    partsOriginalRotation.clear();
    for (const Ref<Rigidbody>& part : SubParts) {
        // A missing part still gets an entry to keep the indices aligned: with the second of three
        // parts missing, the third part's pose is still at index 2.
        partsOriginalPosition.push_back(part ? part->transform().localPosition() : Vector3::zero());
        partsOriginalRotation.push_back(part ? part->transform().localRotation() : Quaternion::identity());
    }
    // Must follow the saving loop, as it writes the saved poses back.
    ResetParts();
}

void ZAV_CrashableObject_MultipleParts::ResetParts()
{
    // The second bound leaves alone parts added to SubParts after Awake, which have no saved pose.
    for (std::size_t i = 0; i < SubParts.size() && i < partsOriginalPosition.size(); ++i) {
        Rigidbody* part = SubParts[i].get();
        if (!part) continue;
        Transform& pose = part->transform();
        // Parented before the pose is set, because the saved pose is relative to the prop.
        pose.SetParent(&transform(), false);
        Still(*part);
        part->SetIsKinematic(true);
        part->SetUseGravity(false);
        pose.SetLocalPosition(partsOriginalPosition[i]);
        pose.SetLocalRotation(partsOriginalRotation[i]);
    }
}

void ZAV_CrashableObject_MultipleParts::TriggerEnterBehaviour(Collider& other)
{
    ZAV_CrashableObject::TriggerEnterBehaviour(other);
    for (const Ref<Rigidbody>& entry : SubParts) {
        Rigidbody* part = entry.get();
        if (!part) continue;
        // Keeps the world pose, so the part stays where it stands but no longer follows the prop.
        part->transform().SetParent(nullptr, true);
        part->SetIsKinematic(false);
        part->SetUseGravity(false);
        Still(*part);
    }
    // Parts resting against each other would otherwise push one another about before the car
    // arrives.
    SetPartsCollideAmongThemselves(false);
}

void ZAV_CrashableObject_MultipleParts::CollisionEnterBehaviour(const Collision& collision)
{
    // A hit from anything but the player layer is dropped before the base sees it, so it does not
    // set the parts falling.
    if (!collision.collider || !IsOnPlayerLayer(collision.collider->gameObject())) return;
    ZAV_CrashableObject::CollisionEnterBehaviour(collision);
    for (const Ref<Rigidbody>& part : SubParts) {
        if (part) part->SetUseGravity(true);
    }
    partsHasBeenActive = true;
    Sound_SFX();
    SetPartsCollideAmongThemselves(true);
}

// Freezes the parts where they came to rest; they stay unparented until ResetParts.
void ZAV_CrashableObject_MultipleParts::StopRigidbodyAfterHit_Logic()
{
    ZAV_CrashableObject::StopRigidbodyAfterHit_Logic();
    for (const Ref<Rigidbody>& part : SubParts) {
        if (!part) continue;
        part->SetIsKinematic(true);
        part->SetUseGravity(false);
    }
}

void ZAV_CrashableObject_MultipleParts::RepositionObject()
{
    // With the parts under the prop first, they go along with any move the base makes.
    ResetParts();
    partsHasBeenActive = false;
    ZAV_CrashableObject::RepositionObject();
}

void ZAV_CrashableObject_MultipleParts::DespawnPropElement()
{
    // Released parts are no longer children of the prop, so they must be gathered in before it
    // despawns or they would be left behind.
    RepositionObject();
    ZAV_CrashableObject::DespawnPropElement();
}

void ZAV_CrashableObject_MultipleParts::SetPartsCollideAmongThemselves(bool collide)
{
    // The physics call takes an ignore flag, hence the negation. It works on the whole layer, so
    // it also affects the parts of other props on it.
    if (PhysicsWorld* world = PhysicsWorld::Of(engine())) world->IgnoreLayerCollision(kPartsLayer, kPartsLayer, !collide);
}
