// A product's place in the store.
#pragma once

#include <cstdint>

#include "monetization/store/StoreItem.h"

struct StoreOrder {
    StoreItem item = StoreItem::minipack;
    std::int32_t position = 0;

    friend bool operator==(const StoreOrder&, const StoreOrder&) = default;
};
