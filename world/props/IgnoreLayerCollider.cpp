/*
 * Walks the whole layer table and switches off each pairing with the object's layer, or does
 * nothing without a physics world.
 */
#include "world/props/IgnoreLayerCollider.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/physics.h"

void IgnoreLayerCollider::Start()
{
    PhysicsWorld* world = PhysicsWorld::Of(engine());
    if (!world) return;
    const int own = gameObject().layer();
    for (int layer = 0; layer < LayerTable::kLayerCount; ++layer) world->IgnoreLayerCollision(own, layer);
}
