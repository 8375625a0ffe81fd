// A raw row of the main-menu carousel configuration: the card by name, its place and whether it shows.
#pragma once

#include <cstdint>
#include <string>

struct MainmenuScrollIF {
    std::string item;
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
