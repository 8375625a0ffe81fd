/*
 * Turns the shop order rows into item and position pairs, then answers lookups in both directions
 * by scanning from the front, so the first of several duplicates wins.
 */
#include "frame/remote_config/ABTest_shop_order.h"

#include <optional>

#include "frame/remote_config/EnumMemberName.h"

RemoteBuildResult ABTest_shop_order::Initialize()
{
    storeOrder.clear();
    for (const Shop_order_Item& row : shop_order) {
        const std::optional<StoreItem> item = ParseMemberName<StoreItem>(row.item);
        if (!item) return RemoteBuildResult::Fail("'" + row.item + "' is no store item");
        storeOrder.push_back({*item, row.position});
    }
    shop_order.clear();
    return RemoteBuildResult::Ok();
}

StoreItem ABTest_shop_order::GetStoreItemByOrder(int position) const
{
    for (const StoreOrder& entry : storeOrder)
        if (entry.position == position) return entry.item;
    return StoreItem::minipack;
}

// Returns an index in the list, not the configured position: an item in the second entry with
// position 7 gives 1.
int ABTest_shop_order::GetStoreItemNaturalPosition(StoreItem item) const
{
    for (std::size_t i = 0; i < storeOrder.size(); ++i)
        if (storeOrder[i].item == item) return static_cast<int>(i);
    for (std::size_t i = 0; i < storeOrder.size(); ++i)
        if (storeOrder[i] == StoreOrder{}) return static_cast<int>(i);
    return -1;
}
