/*
 * Turns the pack ids a car names into packs from the remote configuration, and answers how much of
 * a pack the player has. PacksOf returns copies, so its result does not point into the
 * configuration.
 */
#include "frontend/garage/CarPackOwnership.h"

#include <string>

#include "frame/ManagerErrors.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/ABTest_CarBundles.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/enum_names.h"
#include "playerdata/CarConfig.h"

namespace {
const ABTest_CarBundles* PacksInUse()
{
    const RemoteConfig* config = RemoteConfig::instance();
    // Without a configuration or its data this is null, and PacksOf then reports each real pack id
    // as missing.
    return config && config->inGameData ? &config->inGameData->abtest_car_bundles : nullptr;
}

const CarBundle* FindPack(const ABTest_CarBundles& packs, BundleID id)
{
    for (const CarBundle& pack : packs.car_bundles) {
        if (pack.bundleID() == id) return &pack;
    }
    return nullptr;
}

void ReportMissingPack(CarID car, BundleID id)
{
    const ManagerErrors::Metadata metadata{{"car", std::string(EnumName(car).value_or("none"))},
                                           {"bundle", std::string(EnumName(id).value_or("none"))},
                                           {"message", "car pack missing from the configuration: no offer"}};
    ManagerErrors::BreadcrumbMessage("Garage", ManagerErrors::BreadcrumbType::Error, &metadata);
}

}  // namespace

namespace CarPackOwnership {
std::vector<CarBundle> PacksOf(const CarConfig& car)
{
    std::vector<CarBundle> found;
    const ABTest_CarBundles* packs = PacksInUse();
    for (BundleID id : car.bundleIDs) {
        // An empty slot is no error, so it is passed over without a breadcrumb.
        if (id == BundleID::bundle_none) continue;
        const CarBundle* pack = packs ? FindPack(*packs, id) : nullptr;
        if (pack) {
            found.push_back(*pack);
        } else {
            ReportMissingPack(car.car_id, id);
        }
    }
    return found;
}

bool FullyHad(const CarBundle& pack)
{
    // The emptiness test comes first so that a pack without items is not had, whatever
    // GetBundleOwned answers for it.
    return !pack.items().empty() && pack.GetBundleOwned();
}

bool FirstItemHad(const CarBundle& pack)
{
    return pack.IsAnyItemOwnedInBundle();
}
}  // namespace CarPackOwnership
