// The car catalogue's prices, unlock rules and garage order (key "abtest_garage_config_2"), and the price tiers
// of customisation items. Each raw row becomes one CarConfig; the rows themselves are kept.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/TierData.h"
#include "playerdata/CarID.h"

class ABTest_CarBundles;
class CarConfig;
class Logger;

class ABTest_garage_config : public ABTest_Variant {
public:
    struct CarConfigData {
        std::string car_id;
        bool is_active = false;
        bool is_owned = false;
        std::int32_t garage_order = 0;
        std::int32_t currency_price = 0;
        std::int32_t video_token_price = 0;
        std::int32_t hard_currency_price = 0;
        std::int32_t meters = 0;
        std::string milestone_meters;
        std::string challenge;
        std::string unlock_1;
        std::string unlock_2;

        template <class V>
        void Fields(V& v)
        {
            v("car_id", car_id);
            v("is_active", is_active);
            v("is_owned", is_owned);
            v("garage_order", garage_order);
            v("currency_price", currency_price);
            v("video_token_price", video_token_price);
            v("hard_currency_price", hard_currency_price);
            v("meters", meters);
            v("milestone_meters", milestone_meters);
            v("challenge", challenge);
            v("unlock_1", unlock_1);
            v("unlock_2", unlock_2);
        }
    };

    std::vector<CarConfigData> garage_config;
    std::vector<std::shared_ptr<CarConfig>> garageConfig;   // built, one per row in row order
    std::vector<TierData> tiers;

    // Builds the records, then listens to RemoteConfigInitialized and RemoteConfigReaded (once per object and
    // its copies) to mark the cars that the packs of the set in use list.
    void Initialize(Logger& log);

    CarID GetFirstCar() const;   // CarID::none (-1) when no row has garage order 1
    std::vector<int> GetIDs_Int() const;
    std::vector<CarID> GetCarPricesIDs() const;
    // Searches `localFallback` (the local set's object) only when this object has no tiers at all.
    TierData GetTier(int id, const ABTest_garage_config& localFallback) const;
    static int GetCurrencyValue(const CarConfig& config);
    static void SetNewCurrencyValue(CarConfig& config, int value);

    // Marks every car that a pack of the set in use lists. An entry marked twice lists the pack twice: the
    // lists stay small and readers only test membership.
    void MarkCarsInsideBundles(const ABTest_CarBundles& bundlesInUse);

    // Marks this object's records with the packs of the set in use (RemoteConfig.inGameData).
    void OnRemoteConfigReaded();

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("garage_config", garage_config);
        v.NotSerialized("garageConfig", garageConfig);
        v("tiers", tiers);
    }

private:
    static void MarkRecords(const std::vector<std::shared_ptr<CarConfig>>& records, const ABTest_CarBundles& bundles);
    static void MarkRecordsWithSetInUse(const std::vector<std::shared_ptr<CarConfig>>& records);
    void ListenToConfigurationLoads();
    // The identity of this object's subscriptions, shared by its copies (which hold the same records).
    std::shared_ptr<const int> subscription;
};
