/*
 * Builds the list of product ids once and turns it into purchase entries on request. The fixed ids
 * come first, followed by the skin ids assembled from a table of number pairs. IAPManager passes
 * the resulting catalogue to the store when it initialises it.
 */
#include "monetization/store/IAPCatalog.h"

#include "platform/purchases.h"

namespace {
std::vector<std::string> IAPCatalogIds()
{
    std::vector<std::string> ids = {
        "com.zav.racing.removeads",
        "com.zav.racing.starterpack",
        "com.zav.racing.removeadsoffer",
        "com.zav.racing.starter_no_discount",
        "com.zav.racing.bundle.greenlightforce.standard_discount",
        "com.zav.racing.bundle.greenlightforce.limited_discount",
        "com.zav.racing.bundle.greenlightforce.no_discount",
        "com.zav.racing.bundle.racingheroes.standard",
        "com.zav.racing.bundle.racingheroes.limited_discount",
        "com.zav.racing.bundle.racingheroes.no_discount",
        "com.zav.racing.bundle.pursuitmadness.standard",
        "com.zav.racing.bundle.pursuitmadness.limited_discount",
        "com.zav.racing.bundle.pursuitmadness.no_discount",
        "com.zav.racing.bundle.offroadoverland.standard",
        "com.zav.racing.bundle.offroadoverland.limited_discount",
        "com.zav.racing.bundle.offroadoverland.no_discount",
        "com.zav.racing.bundle.spiritoffreedom.standard",
        "com.zav.racing.bundle.spiritoffreedom.limited_discount",
        "com.zav.racing.bundle.spiritoffreedom.no_discount",
    };
    // The megaskins, as car number and skin number without separators, in the catalogue's order.
    constexpr const char* kSkins[] = {"006", "06", "009", "05", "009", "06", "011", "05", "014", "05", "015", "05", "018",
                                      "04", "018", "05", "021", "04", "006", "04", "006", "05", "009", "04", "011", "04",
                                      "011", "06", "014", "06", "015", "04", "018", "06", "021", "06", "026", "06"};
    // The table is read two entries at a time, so additions must come as a car and skin pair; a
    // single extra entry would shift every pairing after it. The bound k + 1 keeps the second read
    // inside the array when the count is odd.
    for (std::size_t k = 0; k + 1 < std::size(kSkins); k += 2) {
        // The pair "006", "06" gives an id ending in "car006skin06". The numbers are strings
        // because their leading zeros are part of the id.
        ids.push_back(std::string("com.zav.racing.skin.car") + kSkins[k] + "skin" + kSkins[k + 1]);
    }
    return ids;
}
}  // namespace

const std::vector<std::string>& IAPCatalog::nonConsumableProductIds()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers share one list.
    static const std::vector<std::string> ids = IAPCatalogIds();
    return ids;
}

std::vector<PurchaseCatalogueEntry> IAPCatalog::GetCatalog()
{
    std::vector<PurchaseCatalogueEntry> catalogue;
    for (const std::string& id : nonConsumableProductIds()) {
        // The type is Consumable for each id, whatever the list's name says.
        catalogue.push_back({id, PurchaseProductType::Consumable, "", id});
    }
    return catalogue;
}
