// The root of every pooled prop: its kind and the spawner holding it now.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "world/props/PropType.h"

class SceneryObjectSpawner;

class PropElement : public Component {
public:
    PropType propType = PropType::None;
    Ref<SceneryObjectSpawner> spawner;
    // Raised when the element goes back into its pool, before it is deactivated.
    Event<> Despawned;

    void SetSpawner(SceneryObjectSpawner* value);
    SceneryObjectSpawner* GetSpawner() const;
};
