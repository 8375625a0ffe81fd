/*
 * Brings a group of placements to life and passes spawn and despawn orders on to them. Awake
 * reports the group to the driving logic and builds the list of live IDs, by which later spawning
 * and despawning are filtered. Enrolment with ManagerCIG follows enabling and disabling, while the
 * driving logic keeps the group until OnDestroy.
 */
#include "actionphase/collectibles/ItemPlacementGroup.h"

#include <algorithm>

#include "actionphase/collectibles/ItemPlacement.h"
#include "actionphase/collectibles/ManagerCIG.h"
#include "actionphase/driving/ActionPhaseLogic.h"

void ItemPlacementGroup::Awake()
{
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) driver->AddBluePrintGroup(gameObject());
    LoadPlacements();
}

void ItemPlacementGroup::OnEnable()
{
    if (ManagerCIG* coins = ManagerCIG::instance()) coins->EnablePlacementGroup(*this);
}

void ItemPlacementGroup::OnDisable()
{
    if (ManagerCIG* coins = ManagerCIG::instance()) coins->DisablePlacementGroup(*this);
}

void ItemPlacementGroup::OnDestroy()
{
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) driver->RemoveBluePrintGroup(gameObject());
}

void ItemPlacementGroup::LoadPlacements()
{
    // Without a manager no ID counts as live, so no coins are made.
    const ManagerCIG* coins = ManagerCIG::instance();
    IDSAvaliables.clear();
    for (const Ref<ItemPlacement>& placement : allPlacements) {
        if (placement && coins && coins->IsLive(placement->ID)) IDSAvaliables.push_back(placement->ID);
    }
    // When the manager holds placements back, the coins are still made but despawned right away,
    // so a later SpawnAllPlacements can bring them in.
    const bool hidden = coins && !coins->spanwedPlacementsAvaliable;
    for (const Ref<ItemPlacement>& placement : allPlacements) {
        if (!placement || !CheckIfPlacementLoaded(*placement)) continue;
        placement->EnablePlacement();
        if (hidden) placement->DespawnItem();
    }
}

bool ItemPlacementGroup::CheckIfPlacementLoaded(const ItemPlacement& placement) const
{
    return std::find(IDSAvaliables.begin(), IDSAvaliables.end(), placement.ID) != IDSAvaliables.end();
}

void ItemPlacementGroup::SpawnAllPlacements()
{
    for (const Ref<ItemPlacement>& placement : allPlacements) {
        if (placement && CheckIfPlacementLoaded(*placement)) placement->SpawnItem();
    }
}

void ItemPlacementGroup::DespawnAllPlacements()
{
    for (const Ref<ItemPlacement>& placement : allPlacements) {
        if (placement && CheckIfPlacementLoaded(*placement)) placement->DespawnItem();
    }
}
