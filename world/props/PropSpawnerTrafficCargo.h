// A cargo spot on a traffic truck: when the truck is hit the spot's prop is spawned as a loose body that leaves
// the bay at the truck's speed and falls off. Each spot drops its cargo once, until the cargo has gone back to
// its pool.
#pragma once

#include "platform/object.h"
#include "world/props/PropSpawner.h"

class Rigidbody;

class PropSpawnerTrafficCargo : public PropSpawner {
public:
    Ref<Rigidbody> cargoBay_rigidbody;
    bool objectAlreadySpawned = false;

    void SpawnPropElement() override;
    void DespawnPropElement(bool forcedDespawn) override;
    void PullPropElementCallback(PropElement* element) override;
};
