/*
 * Turns colliders entering and leaving into InstantiateLOD0 and InstantiateLOD3 calls on the
 * spawner; a collider on another layer or an unset propSpawner is ignored.
 */
#include "world/props/PropSpanwerTrigger.h"

#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "world/props/PropSpawner.h"

void PropSpanwerTrigger::OnTriggerEnter(Collider& other)
{
    if (other.gameObject().layer() != kPropDetectionLayer || !propSpawner) return;
    propSpawner->InstantiateLOD0();
}

void PropSpanwerTrigger::OnTriggerExit(Collider& other)
{
    if (other.gameObject().layer() != kPropDetectionLayer || !propSpawner) return;
    propSpawner->InstantiateLOD3();
}
