/*
 * Prepares a group's colliders at start and turns its first crash into a timed sequence. The
 * colliders gathered by SetUpLayers are the ones AvoidCollideWithGround later moves to the
 * challenge layer. The layer numbers are static, so the first group to start looks them up for the
 * others.
 */
#include "world/props/ZAV_CrashableObject_ConnectedParent.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"

// Back at -1, the layer numbers are looked up afresh by the next group that starts.
void ZAV_CrashableObject_ConnectedParent::ResetForNewRun()
{
    crashables_layer = -1;
    playerColision_layer = -1;
    crashable_Challenge_layer = -1;
    CrashableTriggered.Clear();
}

void ZAV_CrashableObject_ConnectedParent::Start()
{
    crashed = false;
    LookUpLayers();
    SetUpLayers();
}

void ZAV_CrashableObject_ConnectedParent::LookUpLayers()
{
    // One number still at -1 is enough to have all three looked up again.
    if (crashables_layer != -1 && playerColision_layer != -1 && crashable_Challenge_layer != -1) return;
    LayerTable& layers = engine().layers();
    crashables_layer = layers.NameToLayer(crashables_layer_name_);
    playerColision_layer = layers.NameToLayer(playerColision_layer_name);
    crashable_Challenge_layer = layers.NameToLayer(crashable_Challenge_layer_name);
}

// Pieces of a crashed group move to the challenge layer, which collides with nothing, so they fall away.
void ZAV_CrashableObject_ConnectedParent::SetUpLayers()
{
    // Emptied first, so a second call does not list a collider twice.
    colliders.clear();
    for (Collider* collider : gameObject().GetComponentsInChildren<Collider>()) {
        colliders.push_back(collider);
        if (crashables_layer >= 0) collider->gameObject().SetLayer(crashables_layer);
    }
    PhysicsWorld* world = PhysicsWorld::Of(engine());
    if (!world || crashable_Challenge_layer < 0) return;
    // The loop includes the challenge layer itself, so fallen pieces do not collide with each
    // other either.
    for (int layer = 0; layer < LayerTable::kLayerCount; ++layer) world->IgnoreLayerCollision(crashable_Challenge_layer, layer);
    if (playerColision_layer >= 0) world->IgnoreLayerCollision(crashable_Challenge_layer, playerColision_layer);
}

void ZAV_CrashableObject_ConnectedParent::SetCrashed()
{
    // Later hits on the group end here, so the routine and the event run once until ResetCrashed.
    if (crashed) return;
    crashed = true;
    StartRoutine(AvoidCollideWithGround());
    CrashableTriggered.Raise(this);
}

Routine ZAV_CrashableObject_ConnectedParent::AvoidCollideWithGround()
{
    // The pieces still collide as before during this wait. The group switches off 3.3 seconds
    // after the crash, the two waits added up.
    co_await WaitForSeconds{0.3f};
    for (const Ref<Collider>& collider : colliders) {
        if (collider && crashable_Challenge_layer >= 0) collider->gameObject().SetLayer(crashable_Challenge_layer);
    }
    co_await WaitForSeconds{3.0f};
    gameObject().SetActive(false);
}
