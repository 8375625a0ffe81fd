// One card of the main-menu carousel as the carousel reads it.
#pragma once

#include <cstdint>

#include "frame/remote_config/MainmenuScrollElementItem.h"

struct MainmenuScrollItem {
    MainmenuScrollElementItem item = MainmenuScrollElementItem::starter_pack;
    std::int32_t position = 0;
    bool visible = false;

    template <class V>
    void Fields(V& v)
    {
        v("item", item);
        v("position", position);
        v("visible", visible);
    }
};
