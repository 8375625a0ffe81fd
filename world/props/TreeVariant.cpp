/*
 * Hands propVariant to the choosers that are active at the moment of the call, so one enabled
 * later needs another SetVariant.
 */
#include "world/props/TreeVariant.h"

#include "platform/game_object.h"

void TreeVariant::SetVariant()
{
    for (PropVariantBehaviour* chooser : gameObject().GetComponentsInChildren<PropVariantBehaviour>()) {
        if (!chooser->isActiveAndEnabled()) continue;
        if (propVariant == PropVariant::none) {
            chooser->ShowAllMeshes();
        } else {
            chooser->SetVariant(propVariant);
        }
    }
}
