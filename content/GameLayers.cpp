/*
 * Gives the engine's numbered layers their names, so that a lookup by name and a use of the
 * constant reach the same layer; it has to run before such a lookup.
 */
#include "content/GameLayers.h"

#include "platform/engine.h"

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
}
