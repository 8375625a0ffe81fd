/*
 * Serves a pull from the first source that has something: a free instance, then a new copy of the
 * kept template, then a queue that waits for the library to deliver the template. Whatever is
 * handed out passes through Hand, which sets the element's spawner before the callback runs.
 * Pushed elements go back to the free list inactive, and the receiver of a later pull has to
 * activate them.
 */
#include "world/props/PropElementPool.h"

#include <string>

#include "frame/GameHost.h"
#include "frame/templates/PoolManagerLibrary.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "world/props/PoolManager.h"
#include "world/props/PropElement.h"
#include "world/props/SceneryObjectSpawner.h"

namespace {
InstantiateParams PoseOf(SceneryObjectSpawner* spawner)
{
    InstantiateParams params;
    if (!spawner) return params;
    params.position = spawner->transform().position();
    params.rotation = spawner->transform().rotation();
    return params;
}
}  // namespace

void PropElementPool::PullPropElement(SceneryObjectSpawner* spawner, PropElementCallback callback)
{
    if (PropElement* element = TakeFree()) {
        // A reused instance still stands where it was last used; a new one gets its pose in
        // CreateAt.
        if (spawner) element->transform().SetPositionAndRotation(spawner->transform().position(), spawner->transform().rotation());
        Hand(element, spawner, callback);
        return;
    }
    if (const GameObject* prefab = _Prefab_Reference.get()) {
        Hand(CreateAt(*prefab, spawner), spawner, callback);
        return;
    }
    // Queued before the library is asked, so that an answer given within that call finds this
    // pull. With no library the pull stays queued for a later delivery.
    pendingCallbacks.push_back({spawner, std::move(callback)});
    PoolManagerLibrary* library = PoolManager::GetPrefabLibrary();
    if (!library) return;
    // A pack may answer after the scene (and this pool) has gone.
    std::weak_ptr<PropElementPool> self = weak_from_this();
    library->GetPropPrefab(propType, [self](const GameObject* prefab, PropType type) {
        if (auto alive = self.lock()) alive->OnGetPropPrefaCallback(prefab, type);
    });
}

void PropElementPool::PushPropElement(PropElement* element)
{
    if (!element) return;
    // PropSpawner::OnDespawned drops its propObject here, before the element becomes available to
    // other pulls.
    element->Despawned.Raise();
    element->gameObject().SetActive(false);
    pool.push_back(element);
}

void PropElementPool::OnGetPropPrefaCallback(const GameObject* prefab, PropType type)
{
    // A null template leaves the reference empty, so the next pull that finds no free instance
    // asks the library again.
    _Prefab_Reference = prefab;
    // The list is moved out first so that a callback may pull again without disturbing the loop.
    // One delivery serves every waiting pull: if three had asked, the answers to the other two
    // find nothing left to do.
    std::vector<PendingPull> waiting = std::move(pendingCallbacks);
    pendingCallbacks.clear();
    for (PendingPull& pull : waiting) {
        if (!prefab) {
            if (Engine* engine = GameHost::TryEngine()) {
                engine->log().Error("Estamos intentando instanciar un prop cuya referencia es nula: " +
                                    std::string(EnumName(type).value_or(std::to_string(static_cast<int>(type)))));
            }
            continue;
        }
        Hand(CreateAt(*prefab, pull.spawner.get()), pull.spawner.get(), pull.callback);
    }
}

PropElement* PropElementPool::TakeFree()
{
    while (!pool.empty()) {
        PropElement* element = pool.back().get();
        pool.pop_back();
        if (element) return element;   // an element its scene took away is skipped
    }
    return nullptr;
}

PropElement* PropElementPool::CreateAt(const GameObject& prefab, SceneryObjectSpawner* spawner)
{
    Engine* engine = GameHost::TryEngine();
    if (!engine) return nullptr;
    GameObject* instance = engine->Instantiate(prefab, PoseOf(spawner));
    return instance ? instance->GetComponent<PropElement>() : nullptr;
}

void PropElementPool::Hand(PropElement* element, SceneryObjectSpawner* spawner, const PropElementCallback& callback)
{
    if (element) element->spawner = spawner;
    if (callback) callback(element);
}
