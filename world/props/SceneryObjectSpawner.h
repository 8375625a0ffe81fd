// The base of every scenery spawner: a point in the map that holds one pooled prop of its kind at a time.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "world/props/PropElement.h"
#include "world/props/PropType.h"

class SceneryObjectSpawner : public Component {
public:
    PropType propType = PropType::None;
    Ref<PropElement> propObject;
    // Raised by spawners that announce a placed prop.
    Event<PropElement*> PropSpawned;

    virtual void SpawnPropElement() {}
    virtual void DespawnPropElement(bool forcedDespawn) { (void)forcedDespawn; }
    virtual void InstantiatePrefabOnlyEditor() {}
    virtual void DeInstantiatePrefabOnlyEditor() {}
    virtual PropElement* GetPropElement() { return propObject.get(); }
};
