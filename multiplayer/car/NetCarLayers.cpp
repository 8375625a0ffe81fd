/*
 * Splits a networked car's colliders between the body and wheel layers and sets which of those
 * layers collide. Apply and SetCollisionRules both find the wheel layer by its name, so Register
 * has to have run on the same layer table first. If the name is not found, the wheel steps are
 * skipped and the rest still happens.
 */
#include "multiplayer/car/NetCarLayers.h"

#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/wheel_collider.h"

void NetCarLayers::Register(LayerTable& layers)
{
    layers.SetLayerName(kWheelsLayer, kWheelsLayerName);
}

void NetCarLayers::Apply(GameObject& car)
{
    const int carLayer = car.layer();
    const int wheels = car.engine().layers().NameToLayer(kWheelsLayerName);
    // Objects are collected before any is moved, so one with several colliders is judged each time
    // by its original layer.
    std::vector<GameObject*> bodies;
    std::vector<GameObject*> wheelObjects;
    for (Collider* collider : car.GetComponentsInChildren<Collider>(true)) {
        GameObject& object = collider->gameObject();
        if (collider->isTrigger() || object.layer() != carLayer) continue;
        if (dynamic_cast<WheelCollider*>(collider)) wheelObjects.push_back(&object);
        else bodies.push_back(&object);
    }
    for (GameObject* body : bodies) body->SetLayer(kCarBodyLayer);
    // By now the bodies have moved; the wheels stay on the car's own layer.
    if (wheels < 0) return;
    for (GameObject* wheel : wheelObjects) wheel->SetLayer(wheels);
}

void NetCarLayers::SetCollisionRules(Engine& engine)
{
    PhysicsWorld* physics = PhysicsWorld::Of(engine);
    if (!physics) return;
    const LayerTable& layers = engine.layers();
    const int wheels = layers.NameToLayer(kWheelsLayerName);
    const int players = layers.NameToLayer("PlayerCollision");
    if (wheels >= 0) physics->IgnoreLayerCollision(wheels, wheels, true);
    if (wheels >= 0 && players >= 0) physics->IgnoreLayerCollision(wheels, players, true);
    if (players >= 0) physics->IgnoreLayerCollision(players, players, false);
}
