// A product of the in-app catalogue, built from one configuration row. The product ids lose every blank, so a
// stray space in the configuration cannot break the store's lookup.
#pragma once

#include <string>
#include <string_view>

#include "monetization/ProductType.h"
#include "monetization/StoreItem.h"

class InApp {
public:
    InApp(StoreItem storeItem, ProductType type, std::string_view androidId, std::string_view iosId,
          std::string priceWithoutInternet);
    virtual ~InApp() = default;

    StoreItem item;
    ProductType product_type;
    std::string product_id_android;
    std::string product_id_ios;
    std::string price_no_internet;
};
