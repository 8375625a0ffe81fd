/*
 * Makes the placement's coin from the template, forwards spawn and despawn requests to it, and
 * answers whether it is collected from the manager's record.
 */
#include "actionphase/collectibles/ItemPlacement.h"

#include "actionphase/collectibles/ItemCIG.h"
#include "actionphase/collectibles/ManagerCIG.h"
#include "platform/engine.h"
#include "platform/log.h"

void ItemPlacement::EnablePlacement()
{
    if (item) return;
    InstantiateParams params;
    params.parent = &transform();
    GameObject* coin = engine().Instantiate(itemObject, params);
    ItemCIG* found = coin ? coin->GetComponentInChildren<ItemCIG>(true) : nullptr;
    if (!found) return;
    item = found;
    // Setup calls back into IsOwned, so ID must be set before this.
    item->Setup(*this);
    setup = true;
}

void ItemPlacement::SpawnItem()
{
    if (setup && item) item->Spawn();
}

void ItemPlacement::DespawnItem()
{
    if (setup && item) item->Despawn();
}

bool ItemPlacement::IsOwned() const
{
    const ManagerCIG* coins = ManagerCIG::instance();
    return coins && coins->IsOwned(ID);
}
