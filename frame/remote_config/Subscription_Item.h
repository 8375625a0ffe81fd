// What the VIP subscription gives every day, and its cars (comma-separated CarID names).
#pragma once

#include <cstdint>
#include <string>

struct Subscription_Item {
    std::int32_t daily_hard_currency = 0;
    std::int32_t daily_soft_currency = 0;
    std::string car_id;

    template <class V>
    void Fields(V& v)
    {
        v("daily_hard_currency", daily_hard_currency);
        v("daily_soft_currency", daily_soft_currency);
        v("car_id", car_id);
    }
};
