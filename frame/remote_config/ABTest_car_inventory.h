// The default customisation items per car (local text "abtest_car_inventory"; never fetched).
#pragma once

#include <vector>

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/InventoryItemData.h"

class ABTest_car_inventory : public ABTest_Variant {
public:
    std::vector<InventoryItemData> car_inventory;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("car_inventory", car_inventory);
    }
};
