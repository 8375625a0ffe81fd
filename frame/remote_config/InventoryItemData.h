// A default customisation item of a car: the car, the module kind, the item and its tier.
#pragma once

#include <cstdint>
#include <string>

struct InventoryItemData {
    std::string carID;
    std::string module;
    std::string item;
    std::int32_t tier = 0;

    template <class V>
    void Fields(V& v)
    {
        v("carID", carID);
        v("module", module);
        v("item", item);
        v("tier", tier);
    }
};
