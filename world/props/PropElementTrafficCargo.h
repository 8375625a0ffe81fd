// The root of a cargo prop that falls off a traffic truck: it knows the truck's cargo spot that placed it, starts
// with the truck's velocity and goes back to that spot's pool when its crashable logic is done with it.
#pragma once

#include "platform/object.h"
#include "world/props/PropElement.h"

class PropSpawnerTrafficCargo;
class Rigidbody;
class ZAV_CrashableObject_TrafficCargo;

class PropElementTrafficCargo : public PropElement {
public:
    Ref<PropSpawnerTrafficCargo> propSpawner;
    Ref<ZAV_CrashableObject_TrafficCargo> ZAV_Crashable;

    void Initialize(PropSpawnerTrafficCargo* spawner, Rigidbody* cargoBay);
    // Without a spawner it warns "MISSING PROP SPAWNER 404" and stays where it is.
    void DespawnTrafficCargoProp();
};
