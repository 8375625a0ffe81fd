/*
 * Hands the launch to the crashable part together with the cargo bay's body, and routes the later
 * return through the spawner, whose DespawnPropElement also frees the cargo spot for another drop.
 */
#include "world/props/PropElementTrafficCargo.h"

#include "platform/engine.h"
#include "world/props/PropSpawnerTrafficCargo.h"
#include "world/props/ZAV_CrashableObject_TrafficCargo.h"

void PropElementTrafficCargo::Initialize(PropSpawnerTrafficCargo* spawner, Rigidbody* cargoBay)
{
    propSpawner = spawner;
    if (ZAV_CrashableObject_TrafficCargo* crashable = ZAV_Crashable.get()) crashable->InitialImpulse(cargoBay);
}

void PropElementTrafficCargo::DespawnTrafficCargoProp()
{
    PropSpawnerTrafficCargo* spawner = propSpawner.get();
    if (!spawner) {
        engine().log().Warning("MISSING PROP SPAWNER 404");
        return;
    }
    spawner->DespawnPropElement(false);
}
