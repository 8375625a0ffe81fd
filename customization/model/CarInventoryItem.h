// One car's entry of the car inventory. Holds the body colours today, which the saved car records need for the
// body-paint migration; the other eight kinds come with the workshop.
#pragma once

#include "customization/model/BodyModule.h"
#include "playerdata/CarID.h"

namespace Customization {
class CarInventoryItem {
public:
    CarInventoryItem() = default;
    explicit CarInventoryItem(CarID newId) : id(newId) {}

    CarID id = CarID::car_000;
    BodyModule bodyModule;
};
}  // namespace Customization
