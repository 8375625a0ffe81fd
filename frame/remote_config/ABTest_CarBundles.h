// The car packs of the store (key "abtest_car_bundles").
#pragma once

#include <vector>

#include "frame/remote_config/ABTest_Variant.h"
#include "monetization/store/StoreItem.h"
#include "playerdata/BundleID.h"
#include "playerdata/CarBundle.h"

class ABTest_CarBundles : public ABTest_Variant {
public:
    std::vector<CarBundle> car_bundles;

    // The first pack with that id; a pack with no fields (id bundle_none) when there is none.
    CarBundle GetCarBundle(BundleID id) const;
    // The _standard and _limited products of a pack name it; every other product, _no_discount ones
    // included, names bundle_none.
    static BundleID GetBundleIDFromStoreItem(StoreItem item);
    CarBundle GetCarBundleFromStoreItem(StoreItem item) const;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("car_bundles", car_bundles);
    }
};
