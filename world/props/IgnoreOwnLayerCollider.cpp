/*
 * Passes the object's own layer as both sides of one ignore call, provided a physics world exists.
 */
#include "world/props/IgnoreOwnLayerCollider.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"

void IgnoreOwnLayerCollider::Start()
{
    PhysicsWorld* world = PhysicsWorld::Of(engine());
    if (!world) return;
    const int own = gameObject().layer();
    world->IgnoreLayerCollision(own, own);
}
