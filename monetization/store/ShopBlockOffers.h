// The store's offers: the product buttons (the starter pack, remove-ads). Each show of the store sets them up
// again, so a product the catalogue gained after the page was built (the catalogue comes once the purchase store
// starts) gets its button back, and one it lost hides.
#pragma once

#include <vector>

#include "monetization/store/ShopContentBlock.h"

class StoreItemButton;

class ShopBlockOffers : public ShopContentBlock {
public:
    void Init() override;

    std::vector<Ref<StoreItemButton>> products;
};
