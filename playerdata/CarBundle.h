// A car pack as the configuration defines it: several cars and car skins sold at once. A value: copies are
// independent, and two packs are equal when their ids are. The parsed forms are worked out on first use and kept
// until the text they come from changes (a configuration read into the same pack).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "monetization/store/StoreItem.h"
#include "playerdata/BundleID.h"
#include "playerdata/BundlePriceType.h"
#include "playerdata/CarID.h"

class InApp;

class CarBundle {
public:
    std::string strBundleID;
    std::vector<std::string> strItems;   // "Car_006" is the car itself, "Car_006_Skin_06" a skin of it
    std::string strPriceType;
    std::int32_t basePrice = 0;
    std::int32_t standardDiscountedPrice = 0;
    std::int32_t limitedDiscountedPrice = 0;
    std::int32_t standardDiscountPercentage = 0;
    std::int32_t limitedDiscountPercentage = 0;
    std::string iapID_base;
    std::string iapID_standardDiscount;
    std::string iapID_limitedDiscount;

    // A text that names no member reads as bundle_none / none, as an empty one does.
    BundleID bundleID() const;
    BundlePriceType priceType() const;
    // One entry per car of the pack in item order: "" for the car itself, else the skin's item id. A later
    // item of the same car replaces the earlier entry in place.
    const std::vector<std::pair<CarID, std::string>>& items() const;
    bool ContainsCar(CarID car) const;
    // The player has every entry: a car owned or ready to claim, a skin bought for its car. A pack without
    // entries is had; an error while counting reports "CarBundle Exception" and answers false.
    bool GetBundleOwned() const;
    // Only the first entry is looked at; a pack without entries gives false.
    bool IsAnyItemOwnedInBundle() const;

    // "Car_006_Skin_06" → car_006; CarID::none when the first two parts name no car.
    static CarID GetCarIDFromItemID(std::string_view itemId);
    // The pack's name + "_no_discount" when not discounted, else "_limited" for the best offer, else "_standard".
    std::optional<StoreItem> GetStoreItem(bool discounted, bool bestOffer) const;
    // The store's product of that store item, none before the store knows it; its price text, empty then.
    InApp* GetInApp(bool discounted, bool bestOffer) const;
    std::string GetFormattedIAPPrice(bool discounted, bool bestOffer) const;

    friend bool operator==(const CarBundle& a, const CarBundle& b) { return a.bundleID() == b.bundleID(); }

    template <class V>
    void Fields(V& v)
    {
        v("strBundleID", strBundleID);
        v("strItems", strItems);
        v("strPriceType", strPriceType);
        v("basePrice", basePrice);
        v("standardDiscountedPrice", standardDiscountedPrice);
        v("limitedDiscountedPrice", limitedDiscountedPrice);
        v("standardDiscountPercentage", standardDiscountPercentage);
        v("limitedDiscountPercentage", limitedDiscountPercentage);
        v("iapID_base", iapID_base);
        v("iapID_standardDiscount", iapID_standardDiscount);
        v("iapID_limitedDiscount", iapID_limitedDiscount);
    }

private:
    // A parsed form with the text it was parsed from.
    template <class Source, class Parsed>
    struct Derived {
        Source from;
        Parsed value;
    };
    mutable std::optional<Derived<std::string, BundleID>> _bundleID;
    mutable std::optional<Derived<std::vector<std::string>, std::vector<std::pair<CarID, std::string>>>> _items;
    mutable std::optional<Derived<std::string, BundlePriceType>> _priceType;
};
