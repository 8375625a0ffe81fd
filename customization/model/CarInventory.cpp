#include "customization/model/CarInventory.h"

namespace Customization {
CarInventory& CarInventory::carInventory()
{
    if (!_carInventory) _carInventory = std::make_unique<CarInventory>(builder ? builder() : CarInventory{});
    return *_carInventory;
}

void CarInventory::RegisterResource(Builder newBuilder)
{
    builder = std::move(newBuilder);
    _carInventory.reset();
}

void CarInventory::ResetForNewRun()
{
    _carInventory.reset();
}

const CarInventoryItem* CarInventory::GetInventoryItem(CarID car) const
{
    const CarInventoryItem* fallback = nullptr;
    for (const CarInventoryItem& entry : carCustomizationItems) {
        if (entry.id == car) return &entry;
        if (entry.id == CarID::car_000) fallback = &entry;
    }
    return fallback;
}
}  // namespace Customization
