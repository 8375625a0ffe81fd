/*
 * Listens for zone reports while enabled and switches its listed objects on or off by comparing
 * zones.
 */
#include "world/streaming/DisableOnMapZone.h"

#include "frame/ManagerScenes.h"
#include "platform/game_object.h"

void DisableOnMapZone::OnEnable()
{
    ManagerScenes::OnZoneLoaded.Remove(this, &DisableOnMapZone::OnZoneLoaded);
    ManagerScenes::OnZoneLoaded.Add(this, &DisableOnMapZone::OnZoneLoaded);
}

void DisableOnMapZone::OnDisable()
{
    ManagerScenes::OnZoneLoaded.Remove(this, &DisableOnMapZone::OnZoneLoaded);
}

void DisableOnMapZone::OnZoneLoaded(Zone loaded)
{
    for (const Ref<GameObject>& object : objectsToDisable) {
        // With zone City, a City report hides the objects and an Airport report shows them.
        if (object) object->SetActive(loaded != zone);
    }
}
