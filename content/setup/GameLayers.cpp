#include "content/setup/GameLayers.h"

#include "platform/engine.h"
#include "platform/physics.h"

void GameLayers::Register(Engine& engine)
{
    LayerTable& layers = engine.layers();
    layers.SetLayerName(kCrashableParts, "CrashableParts");
    layers.SetLayerName(kDetectPlayer, "DetectPlayer");
    layers.SetLayerName(kPlayer, "Player");
    layers.SetLayerName(kPlayerCollision, "PlayerCollision");
    layers.SetLayerName(kCrashable, "Crashable");
    layers.SetLayerName(kCrashableChallenge, "Crashable_Challenge");
    layers.SetLayerName(kTrafficCars, "Traffic Cars");
    layers.SetLayerName(kLodDetector, "LodDetector");
    layers.SetLayerName(kPropDetection, "PropDetection");
    // The volumes that wait for the player meet neither each other nor the traffic: every traffic car carries a
    // sensor on "DetectPlayer" and drives through the zones, and none of those pairs means anything to either side.
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    if (!world) return;
    world->IgnoreLayerCollision(kDetectPlayer, kDetectPlayer);
    world->IgnoreLayerCollision(kDetectPlayer, kTrafficCars);
}
