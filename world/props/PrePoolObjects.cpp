/*
 * Pulls the listed number of each kind from PoolManager, holds what arrives, and pushes a kind's
 * whole batch back once its last answer is in. Start does the asking, PullPropElementCallback the
 * counting.
 */
#include "world/props/PrePoolObjects.h"

#include "platform/game_object.h"
#include "world/props/PoolManager.h"
#include "world/props/PropElement.h"
#include "world/props/SceneryObjectSpawner.h"

void PrePoolObjects::Start()
{
    PoolManager* manager = PoolManager::instance();
    if (!manager) return;
    SceneryObjectSpawner* spawner = GetComponent<SceneryObjectSpawner>();
    // Counts are summed before the first pull, because a pull may answer at once and an early zero
    // would release the batch too soon. Entries of 3 and 2 for one kind make a single batch of 5.
    for (const PrePoolType& entry : prePoolList) {
        if (entry.num_elements > 0) batches[entry.propID].awaited += entry.num_elements;
    }
    Ref<PrePoolObjects> self(this);
    for (const PrePoolType& entry : prePoolList) {
        const PropType type = entry.propID;
        for (int i = 0; i < entry.num_elements; ++i) {
            manager->PullPropElement(type, spawner, [self, type](PropElement* element) {
                if (PrePoolObjects* prePool = self.get()) prePool->PullPropElementCallback(type, element);
            });
        }
    }
}

void PrePoolObjects::PullPropElementCallback(PropType type, PropElement* element)
{
    KindBatch& batch = batches[type];
    --batch.awaited;
    // A null element has still lowered the count, so one failed instance does not hold back the
    // rest.
    if (element) batch.held.push_back(element);
    if (batch.awaited > 0) return;
    PoolManager* manager = PoolManager::instance();
    for (const Ref<PropElement>& kept : batch.held) {
        if (manager && kept) manager->PushPropElement(kept->propType, kept.get());
    }
    batches.erase(type);
}
