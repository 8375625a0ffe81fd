// The order of the store's products (local text "exp_shop_order"; never fetched).
#pragma once

#include <vector>

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/RemoteBuildResult.h"
#include "frame/remote_config/Shop_order_Item.h"
#include "frame/remote_config/StoreOrder.h"

class ABTest_shop_order : public ABTest_Variant {
public:
    std::vector<Shop_order_Item> shop_order;   // raw rows, dropped by Initialize
    std::vector<StoreOrder> storeOrder;

    // An item that is not a StoreItem name stops the reading of the text.
    RemoteBuildResult Initialize();
    StoreItem GetStoreItemByOrder(int position) const;   // minipack when no entry has the position
    // The index of the first entry with the item; failing that, the index of an entry (minipack, 0); else -1.
    int GetStoreItemNaturalPosition(StoreItem item) const;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("shop_order", shop_order);
        v.NotSerialized("storeOrder", storeOrder);
    }
};
