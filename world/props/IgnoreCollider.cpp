/*
 * Turns a list of colliders into ignored collision pairs: OnEnable gathers the colliders of both
 * sides and SelfIfnore registers each external-own pair with the physics world.
 */
#include "world/props/IgnoreCollider.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"

void IgnoreCollider::OnEnable()
{
    const std::vector<Collider*> own = gameObject().GetComponents<Collider>();
    if (own.empty() || ignoreColliders.empty()) return;
    // A listed collider stands for its whole object: two own colliders against three on that
    // object give six ignored pairs.
    for (const Ref<Collider>& entry : ignoreColliders) {
        if (!entry) continue;
        const std::vector<Collider*> external = entry->gameObject().GetComponents<Collider>();
        SelfIfnore(external, own);
    }
}

void IgnoreCollider::SelfIfnore(std::span<Collider* const> externalColliders, std::span<Collider* const> ownColliders)
{
    PhysicsWorld* world = PhysicsWorld::Of(engine());
    if (!world) return;
    for (Collider* external : externalColliders) {
        for (Collider* own : ownColliders) {
            if (external && own) world->IgnoreCollision(*external, *own);
        }
    }
}
