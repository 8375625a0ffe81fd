// The free instances of one prop kind, used last in, first out, and the pulls waiting for the kind's template.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/object.h"
#include "world/props/PropType.h"

class GameObject;
class PropElement;
class SceneryObjectSpawner;

using PropElementCallback = std::function<void(PropElement*)>;

struct PendingPull {
    Ref<SceneryObjectSpawner> spawner;
    PropElementCallback callback;
};

class PropElementPool : public std::enable_shared_from_this<PropElementPool> {
public:
    explicit PropElementPool(PropType type) : propType(type) {}

    void PullPropElement(SceneryObjectSpawner* spawner, PropElementCallback callback);
    void PushPropElement(PropElement* element);
    // The library's delivery; the template may be null.
    void OnGetPropPrefaCallback(const GameObject* prefab, PropType type);

    PropType propType;
    std::vector<Ref<PropElement>> pool;
    Ref<const GameObject> _Prefab_Reference;   // kept once delivered
    std::vector<PendingPull> pendingCallbacks;

private:
    PropElement* TakeFree();
    PropElement* CreateAt(const GameObject& prefab, SceneryObjectSpawner* spawner);
    static void Hand(PropElement* element, SceneryObjectSpawner* spawner, const PropElementCallback& callback);
};
