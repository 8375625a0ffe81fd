// The QA catalogue: every store product id the game sells except the hard-currency packs, each registered as a
// consumable, so that every purchase a test account still holds is delivered again and can be consumed.
#pragma once

#include <string>
#include <vector>

struct PurchaseCatalogueEntry;

class IAPCatalog {
public:
    static const std::vector<std::string>& nonConsumableProductIds();
    // Every id of nonConsumableProductIds as a consumable product, the id being both catalogue id and store id.
    static std::vector<PurchaseCatalogueEntry> GetCatalog();
};
