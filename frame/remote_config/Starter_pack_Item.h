// The starter pack's contents: three (type, value) items and the offer's timer. A type containing
// "currency_soft" or "currency_hard" gives that amount; one containing "car" names the car.
#pragma once

#include <cstdint>
#include <string>

struct Starter_pack_Item {
    std::int32_t timer = 0;
    std::string item_1_type;
    std::string item_1_value;
    std::string item_2_type;
    std::string item_2_value;
    std::string item_3_type;
    std::string item_3_value;

    template <class V>
    void Fields(V& v)
    {
        v("timer", timer);
        v("item_1_type", item_1_type);
        v("item_1_value", item_1_value);
        v("item_2_type", item_2_type);
        v("item_2_value", item_2_value);
        v("item_3_type", item_3_type);
        v("item_3_value", item_3_value);
    }
};
