/*
 * Collects the colliders under two objects and tells the physics world to ignore contact between
 * each pair across the two lists. This happens once, on waking, so colliders added later still
 * collide until Initialize is called again.
 */
#include "world/props/IgnoreAllCollidersInObject.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"

namespace {
std::vector<Ref<Collider>> ActiveCollidersUnder(const GameObject* object)
{
    std::vector<Ref<Collider>> found;
    // A missing object gives an empty list, which leaves the pair loop with nothing to do.
    if (!object) return found;
    for (Collider* collider : object->GetComponentsInChildren<Collider>()) found.emplace_back(collider);
    return found;
}
}  // namespace

void IgnoreAllCollidersInObject::Awake()
{
    Initialize();
}

void IgnoreAllCollidersInObject::Initialize()
{
    myColliders = ActiveCollidersUnder(myObject.get());
    otherObjectColliders = ActiveCollidersUnder(targetObject.get());
    PhysicsWorld* world = PhysicsWorld::Of(engine());
    if (!world) return;
    for (const Ref<Collider>& mine : myColliders) {
        // Ignoring works on pairs, so 3 colliders against 4 take 12 calls; colliders within the
        // same list are not paired here.
        for (const Ref<Collider>& other : otherObjectColliders) {
            if (mine && other) world->IgnoreCollision(*mine, *other);
        }
    }
}
