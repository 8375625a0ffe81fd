/*
 * Switches a traffic spawner on and off by counting player colliders in the trigger. Init finds
 * the spawner and may hang it on the car; enter and exit then change the count and activate or
 * deactivate the spawner's object.
 */
#include "world/traffic/ZAVTrafficZoneTrigger.h"

#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/transform.h"
#include "world/traffic/TSTrafficSpawner.h"

void ZAVTrafficZoneTrigger::Init()
{
    if (inited) return;
    // Set before the early returns, so a zone without a child is not searched again.
    inited = true;
    Transform& self = transform();
    if (self.childCount() == 0) return;
    GameObject& child = self.GetChild(0)->gameObject();
    spawner = child.GetComponent<TSTrafficSpawner>();
    if (!spawner || !attachToCar || !car) return;
    // Passing false keeps the local pose; the next line then zeroes the position, leaving local
    // rotation and scale.
    child.transform().SetParent(&car->transform(), false);
    child.transform().SetLocalPosition(Vector3::zero());
}

bool ZAVTrafficZoneTrigger::IsPlayer(const Collider& other) const
{
    const int layer = other.gameObject().layer();
    return layer >= 0 && layer < 32 && (playerLayer & (1u << layer)) != 0;
}

void ZAVTrafficZoneTrigger::OnTriggerEnter(Collider& other)
{
    if (!IsPlayer(other)) return;
    ++triggerCount;
    Enable();
}

void ZAVTrafficZoneTrigger::OnTriggerExit(Collider& other)
{
    if (!IsPlayer(other)) return;
    --triggerCount;
    if (triggerCount < 1) Disable();
}

void ZAVTrafficZoneTrigger::Enable()
{
    if (spawner) spawner->gameObject().SetActive(true);
    TrafficZoneEntered.Raise();
}

void ZAVTrafficZoneTrigger::Disable()
{
    if (spawner) spawner->gameObject().SetActive(false);
}
