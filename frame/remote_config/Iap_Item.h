// A raw row of the in-app catalogue: the product by StoreItem name, its currency and bonus, the price shown
// while the store cannot be reached, the two stores' product ids and the store's product type name.
#pragma once

#include <cstdint>
#include <string>

struct Iap_Item {
    std::string item;
    std::int32_t currency = 0;
    std::int32_t bonus = 0;
    std::string price_no_internet;
    std::string product_id_android;
    std::string product_id_ios;
    std::string product_type;

    template <class V>
    void Fields(V& v)
    {
        v("item", item);
        v("currency", currency);
        v("bonus", bonus);
        v("price_no_internet", price_no_internet);
        v("product_id_android", product_id_android);
        v("product_id_ios", product_id_ios);
        v("product_type", product_type);
    }
};
