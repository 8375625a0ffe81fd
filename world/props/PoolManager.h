// The scene's prop pools: one per kind, created on the kind's first pull, filled from the prop library.
#pragma once

#include <map>
#include <memory>

#include "frame/Singleton.h"
#include "world/props/PropElementPool.h"

class PoolManagerLibrary;

class PoolManager : public Singleton<PoolManager> {
public:
    static PoolManagerLibrary* GetPrefabLibrary();

    // The callback may run before the call returns or later.
    void PullPropElement(PropType type, SceneryObjectSpawner* spawner, PropElementCallback callback);
    // Only kinds pulled before have a pool; pushing another kind is ignored.
    void PushPropElement(PropType type, PropElement* element);
    PropElementPool* FindPool(PropType type);

    std::shared_ptr<PoolManagerLibrary> prefabLibrary;
    // Ordered by kind so that nothing iterates in hash order.
    std::map<PropType, std::shared_ptr<PropElementPool>> poolList;

protected:
    void Awake() override;

private:
    void Initialize();
    PropElementPool& CreateElementPool(PropType type);
};
