/*
 * Enlists the model and its glow with the scene's RotateBlueprints when they come into view, and
 * withdraws the same pair through Remove both on leaving the screen and on being disabled, so
 * Remove can run twice in a row.
 */
#include "actionphase/collectibles/BlueprintListener.h"

#include "actionphase/collectibles/RotateBlueprints.h"
#include "platform/engine.h"

void BlueprintListener::Awake() { rotateBlueprints = engine().FindObjectOfType<RotateBlueprints>(); }

void BlueprintListener::OnBecameVisible()
{
    if (!enabled() || !rotateBlueprints || !blueprint || !flash) return;
    rotateBlueprints->AddBlueprintToRotateList(blueprint->transform(), flash->transform());
}

void BlueprintListener::OnBecameInvisible() { Remove(); }

void BlueprintListener::OnDisable() { Remove(); }

void BlueprintListener::Remove()
{
    if (!rotateBlueprints || !blueprint || !flash) return;
    rotateBlueprints->RemoveBlueprintOfRotateList(blueprint->transform(), flash->transform());
}
