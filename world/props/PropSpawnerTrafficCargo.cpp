/*
 * Adds a once-only guard and the launch to the base spawner: objectAlreadySpawned refuses further
 * spawns from the prop's arrival until DespawnPropElement clears it.
 */
#include "world/props/PropSpawnerTrafficCargo.h"

#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"
#include "world/props/PropElementTrafficCargo.h"

void PropSpawnerTrafficCargo::SpawnPropElement()
{
    if (objectAlreadySpawned) return;
    PropSpawner::SpawnPropElement();
}

void PropSpawnerTrafficCargo::DespawnPropElement(bool forcedDespawn)
{
    PropSpawner::DespawnPropElement(forcedDespawn);
    // A damaged prop may still be held at this point; the base then refuses a new pull because
    // propObject is set.
    objectAlreadySpawned = false;
}

void PropSpawnerTrafficCargo::PullPropElementCallback(PropElement* element)
{
    PropSpawner::PullPropElementCallback(element);
    // The base may have pushed a late element straight back to its pool; that one must not be
    // launched or counted.
    if (!element || propObject.get() != element) return;
    if (RescaleProp) element->transform().SetLocalScale(transform().localScale());
    if (auto* cargo = dynamic_cast<PropElementTrafficCargo*>(element)) cargo->Initialize(this, cargoBay_rigidbody.get());
    objectAlreadySpawned = true;
}
