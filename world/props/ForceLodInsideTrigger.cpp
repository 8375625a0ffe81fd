/*
 * Forces level 0 when a player collider enters and hands the choice back to the group when one
 * leaves.
 */
#include "world/props/ForceLodInsideTrigger.h"

#include "actionphase/driving/PlayerTrigger.h"
#include "platform/game_object.h"
#include "platform/lod.h"
#include "platform/physics_collider.h"

namespace {
constexpr int kPlayerLayer = 13;
}

bool IsPlayerVolumeCollider(const Collider& other)
{
    // The layer test comes first, as it is cheap and spares most colliders the component lookup.
    return other.gameObject().layer() == kPlayerLayer && other.GetComponent<PlayerTrigger>();
}

void ForceLodInsideTrigger::OnTriggerEnter(Collider& other)
{
    if (!IsPlayerVolumeCollider(other) || !lodGroup) return;
    lodGroup->ForceLOD(0);
}

void ForceLodInsideTrigger::OnTriggerExit(Collider& other)
{
    if (!IsPlayerVolumeCollider(other) || !lodGroup) return;
    // Passing -1 ends the forcing and returns to choosing the level by screen size.
    lodGroup->ForceLOD(-1);
}
