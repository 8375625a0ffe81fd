/*
 * Routes each pull and push to the pool of its PropType, creating that pool on the kind's first
 * pull. The pools come back through GetPrefabLibrary for their template, which yields null while
 * there is no manager or no library.
 */
#include "world/props/PoolManager.h"

#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/templates/PoolManagerLibrary.h"
#include "world/quality/SilentBenchManager.h"

PoolManagerLibrary* PoolManager::GetPrefabLibrary()
{
    PoolManager* manager = instance();
    return manager ? manager->prefabLibrary.get() : nullptr;
}

void PoolManager::Awake()
{
    Initialize();
}

void PoolManager::Initialize()
{
    // A pool keeps the template once delivered, so the flag is set on waking; changing it later
    // would not swap templates the pools already hold.
    if (prefabLibrary) {
        prefabLibrary->useHDPrefabs = SilentBenchManager::benchmarkState == 2 && DeliveryLoader::hdBundlesDownloaded;
    }
    poolList.clear();
}

void PoolManager::PullPropElement(PropType type, SceneryObjectSpawner* spawner, PropElementCallback callback)
{
    PropElementPool* pool = FindPool(type);
    if (!pool) pool = &CreateElementPool(type);
    pool->PullPropElement(spawner, std::move(callback));
}

void PoolManager::PushPropElement(PropType type, PropElement* element)
{
    if (PropElementPool* pool = FindPool(type)) pool->PushPropElement(element);
}

PropElementPool* PoolManager::FindPool(PropType type)
{
    const auto found = poolList.find(type);
    return found == poolList.end() ? nullptr : found->second.get();
}

PropElementPool& PoolManager::CreateElementPool(PropType type)
{
    auto& slot = poolList[type];
    // The pool must be owned by a shared_ptr, because it calls weak_from_this when it asks for its
    // template.
    slot = std::make_shared<PropElementPool>(type);
    return *slot;
}
