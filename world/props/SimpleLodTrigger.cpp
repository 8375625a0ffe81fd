/*
 * Only one of the two renderers is meant to be on at a time: Start picks the outside one, player
 * colliders flip the pair, and Show skips an unset reference.
 */
#include "world/props/SimpleLodTrigger.h"

#include "platform/renderer.h"
#include "world/props/ForceLodInsideTrigger.h"

void SimpleLodTrigger::Start()
{
    Show(false);
}

void SimpleLodTrigger::OnTriggerEnter(Collider& other)
{
    if (IsPlayerVolumeCollider(other)) Show(true);
}

void SimpleLodTrigger::OnTriggerExit(Collider& other)
{
    if (IsPlayerVolumeCollider(other)) Show(false);
}

void SimpleLodTrigger::Show(bool inside)
{
    if (lod_inside) lod_inside->SetEnabled(inside);
    if (lod_outside) lod_outside->SetEnabled(!inside);
}
