/*
 * Builds the CarConfig records from the raw rows, marks those that appear in a car pack and
 * answers price, tier and order queries. The records are shared: a copy of this object and the
 * handlers registered with RemoteConfig point to the same ones, so a mark made through one shows
 * through the others. Initialize builds first and registers afterwards, because the handlers
 * capture the finished list.
 */
#include "frame/remote_config/ABTest_garage_config.h"

#include <algorithm>

#include "frame/RemoteConfig.h"
#include "frame/remote_config/ABTest_CarBundles.h"
#include "playerdata/CarConfig.h"

void ABTest_garage_config::Initialize(Logger& log)
{
    garageConfig.clear();
    garageConfig.reserve(garage_config.size());
    for (const CarConfigData& row : garage_config) garageConfig.push_back(std::make_shared<CarConfig>(row, log));
    ListenToConfigurationLoads();
}

void ABTest_garage_config::ListenToConfigurationLoads()
{
    // Created once and kept, so a repeated Initialize reuses the key and later copies share it.
    // Only the address matters; the 0 is never read.
    if (!subscription) subscription = std::make_shared<const int>(0);
    const EventKey key = EventKey::Explicit(subscription.get());
    // The handler holds the records, not this object, which may move or go away meanwhile; it also holds the
    // identity, so that no later object can get the same key.
    auto mark = [records = garageConfig, identity = subscription] { MarkRecordsWithSetInUse(records); };
    // Remove comes first so that a repeated Initialize replaces the handler, which still holds the
    // previous records, instead of adding a second one.
    RemoteConfig::RemoteConfigReaded.Remove(key);
    RemoteConfig::RemoteConfigReaded.Add(key, mark);
    RemoteConfig::RemoteConfigInitialized.Remove(key);
    RemoteConfig::RemoteConfigInitialized.Add(key, mark);
}

void ABTest_garage_config::OnRemoteConfigReaded()
{
    MarkRecordsWithSetInUse(garageConfig);
}

void ABTest_garage_config::MarkRecordsWithSetInUse(const std::vector<std::shared_ptr<CarConfig>>& records)
{
    const RemoteConfig* config = RemoteConfig::instance();
    // Without a configuration or a set in use the records stay as they are.
    if (!config || !config->inGameData) return;
    MarkRecords(records, config->inGameData->abtest_car_bundles);
}

CarID ABTest_garage_config::GetFirstCar() const
{
    for (const auto& config : garageConfig)
        if (config->garageOrder == 1) return config->car_id;
    return CarID::none;
}

std::vector<int> ABTest_garage_config::GetIDs_Int() const
{
    std::vector<int> ids;
    ids.reserve(garageConfig.size());
    for (const auto& config : garageConfig) ids.push_back(static_cast<int>(config->car_id));
    return ids;
}

std::vector<CarID> ABTest_garage_config::GetCarPricesIDs() const
{
    std::vector<CarID> ids;
    ids.reserve(garageConfig.size());
    for (const auto& config : garageConfig) ids.push_back(config->car_id);
    return ids;
}

TierData ABTest_garage_config::GetTier(int id, const ABTest_garage_config& localFallback) const
{
    const std::vector<TierData>& source = tiers.empty() ? localFallback.tiers : tiers;
    for (const TierData& tier : source)
        if (tier.ID == id) return tier;
    return {};
}

int ABTest_garage_config::GetCurrencyValue(const CarConfig& config)
{
    // The first currency requirement found supplies the price, and 0 also stands for a car that
    // has none; SetNewCurrencyValue writes to all of them.
    for (const auto& alternative : config.requirements)
        for (const auto& requirement : alternative)
            if (requirement->requirementType == RequirementType::currency) return requirement->valueToFinish;
    return 0;
}

void ABTest_garage_config::SetNewCurrencyValue(CarConfig& config, int value)
{
    for (auto& alternative : config.requirements)
        for (auto& requirement : alternative)
            if (requirement->requirementType == RequirementType::currency) requirement->valueToFinish = value;
}

void ABTest_garage_config::MarkCarsInsideBundles(const ABTest_CarBundles& bundlesInUse)
{
    MarkRecords(garageConfig, bundlesInUse);
}

void ABTest_garage_config::MarkRecords(const std::vector<std::shared_ptr<CarConfig>>& records,
                                       const ABTest_CarBundles& bundlesInUse)
{
    for (const auto& config : records) {
        for (const CarBundle& bundle : bundlesInUse.car_bundles) {
            // The loop goes on after a match, so a car listed in two packs gets both ids.
            if (!bundle.ContainsCar(config->car_id)) continue;
            config->insideBundle = true;
            // The placeholder must not stay beside a real id: a list of just bundle_none becomes
            // just bundle_greenlight once that pack matches.
            std::erase(config->bundleIDs, BundleID::bundle_none);
            config->bundleIDs.push_back(bundle.bundleID());
        }
    }
}
