// What the player has of the car packs a car is sold in. A pack's items are its cars ("Car_006") and their
// skins ("Car_006_Skin_06"): a car counts when it is owned or ready to claim, a skin when the car's record
// lists it as bought.
// A pack the car names but the fetched configuration does not hold is left out, with a breadcrumb: it has no
// price, no items and nothing the store could sell.
#pragma once

#include <vector>

#include "playerdata/CarBundle.h"

class CarConfig;

namespace CarPackOwnership {
// The car's packs held by the configuration in use, in the car's order.
std::vector<CarBundle> PacksOf(const CarConfig& car);
bool FullyHad(const CarBundle& pack);
// Only the pack's first item is looked at; an empty pack gives false.
bool FirstItemHad(const CarBundle& pack);
}  // namespace CarPackOwnership
