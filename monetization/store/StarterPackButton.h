// A button that buys its configured product (the starter pack where the store offers it), reported with no
// purchase placement.
#pragma once

#include "monetization/store/StoreItemButton.h"

class StarterPackButton : public StoreItemButton {
public:
    StarterPackButton() { placementPurchase = InAppsManager::Placements_Purchase::none; }
};
