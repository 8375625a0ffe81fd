/*
 * Looks up car packs by id and maps store products to those ids, so a product leads to its pack
 * through GetBundleIDFromStoreItem and then GetCarBundle.
 */
#include "frame/remote_config/ABTest_CarBundles.h"

CarBundle ABTest_CarBundles::GetCarBundle(BundleID id) const
{
    for (const CarBundle& bundle : car_bundles)
        if (bundle.bundleID() == id) return bundle;
    return {};
}

BundleID ABTest_CarBundles::GetBundleIDFromStoreItem(StoreItem item)
{
    // Two products share one id: bundle_greenlight_standard and bundle_greenlight_limited both
    // give bundle_greenlight.
    switch (item) {
    case StoreItem::bundle_greenlight_standard:
    case StoreItem::bundle_greenlight_limited: return BundleID::bundle_greenlight;
    case StoreItem::bundle_racingheroes_standard:
    case StoreItem::bundle_racingheroes_limited: return BundleID::bundle_racingheroes;
    case StoreItem::bundle_pursuitmadness_standard:
    case StoreItem::bundle_pursuitmadness_limited: return BundleID::bundle_pursuitmadness;
    case StoreItem::bundle_offroadoverland_standard:
    case StoreItem::bundle_offroadoverland_limited: return BundleID::bundle_offroadoverland;
    case StoreItem::bundle_spiritoffreedom_standard:
    case StoreItem::bundle_spiritoffreedom_limited: return BundleID::bundle_spiritoffreedom;
    default: return BundleID::bundle_none;
    }
}

CarBundle ABTest_CarBundles::GetCarBundleFromStoreItem(StoreItem item) const
{
    // A product outside the switch searches for bundle_none, which yields the empty pack unless a
    // row carries that id itself.
    return GetCarBundle(GetBundleIDFromStoreItem(item));
}
