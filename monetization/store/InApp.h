// A product of the in-app catalogue, built from one configuration row. The product ids lose every blank, so a
// stray space in the configuration cannot break the store's lookup.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "monetization/store/InAppsManager.h"
#include "monetization/store/ProductType.h"
#include "monetization/store/StoreItem.h"
#include "platform/purchases.h"

class FontLibrary;

class InApp {
public:
    InApp(StoreItem storeItem, ProductType type, std::string_view androidId, std::string_view iosId,
          std::string priceWithoutInternet);
    virtual ~InApp() = default;

    // The store's price text once the store has answered, else the offline price.
    std::string GetPrice() const;
    // A price text the font (with its fallback faces) can draw: the store's text with no-break spaces as blanks,
    // or "<ISO code> <decimal price>" when the font lacks one of its characters; the offline price before the
    // store has answered.
    std::string GetPriceWithFont(const FontLibrary* font) const;
    // The store's decimal price, or 1 while the store has not answered.
    double GetPrize() const;
    const std::string& GetProductId() const { return product_id_android; }
    // Buys the product through the purchase manager.
    void DoPurchase(InAppsManager::Placements_Purchase placement) const;
    // The grant of this kind of product, after the store has reported its purchase: closes the top popup.
    virtual void PurchaseSuccessfullCallback();

    StoreItem item;
    ProductType product_type;
    std::string product_id_android;
    std::string product_id_ios;
    std::string price_no_internet;
    std::optional<PurchaseProduct> internetData;   // the store's data, once the store has started
};
