// One coin placement in the world: its ID in the placement catalogue, its difficulty, and the coin made from the
// coin template once the placement is live.
#pragma once

#include <string>

#include "actionphase/collectibles/PlacementSaveData.h"
#include "platform/component.h"

class ItemCIG;

class ItemPlacement : public Component {
public:
    static constexpr const char* kCoinTemplate = "P_PickeableItemContainer";

    // Makes the coin once and sets it from the record.
    void EnablePlacement();
    void SpawnItem();
    void DespawnItem();
    bool IsOwned() const;

    int ID = -1;
    std::string prefabName = kCoinTemplate;
    PlacementDifficulty difficulty = PlacementDifficulty::EASY;
    bool isDefaultPlacement = false;
    std::string itemObject = kCoinTemplate;   // the coin template
    Ref<ItemCIG> item;
    bool setup = false;
};
