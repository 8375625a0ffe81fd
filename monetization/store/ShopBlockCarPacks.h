// The store's row of car-pack offers, one card per pack: the pack of the day goes first, and a new pack of the
// day puts the badge on the car-pack tab.
#pragma once

#include <vector>

#include "monetization/store/ShopContentBlock.h"

class UIStoreCarPack;

class ShopBlockCarPacks : public ShopContentBlock {
public:
    void Init() override;

    std::vector<Ref<UIStoreCarPack>> carPacks;
};
