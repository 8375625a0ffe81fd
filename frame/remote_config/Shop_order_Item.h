// A raw row of the store's order: a product by StoreItem name and its place.
#pragma once

#include <cstdint>
#include <string>

struct Shop_order_Item {
    std::string item;
    std::int32_t position = 0;

    template <class V>
    void Fields(V& v)
    {
        v("item", item);
        v("position", position);
    }
};
