// A group of coin placements of one site in the driving scene. When created it joins the driver's collectibles
// switch and makes the coins of its live placements (those in the collectibles record's table); while active the
// coins' manager shows and hides them with the others.
#pragma once

#include <vector>

#include "actionphase/collectibles/PlacementSaveData.h"
#include "platform/component.h"

class ItemPlacement;

class ItemPlacementGroup : public Component {
public:
    void LoadPlacements();
    bool CheckIfPlacementLoaded(const ItemPlacement& placement) const;
    void SpawnAllPlacements();
    void DespawnAllPlacements();

    std::vector<Ref<ItemPlacement>> allPlacements;
    std::vector<int> IDSAvaliables;
    PlacementSite site = PlacementSite::City;   // bookkeeping for scene authors

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
