#include "world/props/PropSpawnerTrafficCargo.h"

#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"
#include "world/props/PropElement.h"

void PropSpawnerTrafficCargo::SpawnPropElement()
{
    if (objectAlreadySpawned) return;
    PropSpawner::SpawnPropElement();
}

void PropSpawnerTrafficCargo::DespawnPropElement(bool forcedDespawn)
{
    PropSpawner::DespawnPropElement(forcedDespawn);
    objectAlreadySpawned = false;
}

void PropSpawnerTrafficCargo::PullPropElementCallback(PropElement* element)
{
    PropSpawner::PullPropElementCallback(element);
    if (!element || propObject.get() != element) return;
    if (RescaleProp) element->transform().SetLocalScale(transform().localScale());
    TakeBayVelocity(*element);
    objectAlreadySpawned = true;
}

void PropSpawnerTrafficCargo::TakeBayVelocity(PropElement& element) const
{
    Rigidbody* bay = cargoBay_rigidbody.get();
    Rigidbody* cargo = element.GetComponentInChildren<Rigidbody>(true);
    if (!bay || !cargo) return;
    cargo->SetIsKinematic(false);
    cargo->SetUseGravity(true);
    cargo->SetVelocity(bay->velocity());
    cargo->SetAngularVelocity(bay->angularVelocity());
}
