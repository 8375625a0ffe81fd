// One car's prices and unlock rules, built from its garage row. `requirements` lists the alternatives in order
// (unlock_1, unlock_2, then a hard-currency and a video-token price of their own); an alternative holds when
// all of its requirements do. The soft-currency price reaches a purchase only through a "currency" token.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "frame/remote_config/ABTest_garage_config.h"
#include "playerdata/BundleID.h"
#include "playerdata/CarID.h"
#include "playerdata/ChallengeID.h"
#include "playerdata/Requirement.h"
#include "playerdata/RequirementType.h"

class Logger;

class CarConfig {
public:
    CarConfig();   // an empty row: inactive, garage order -1, no alternatives
    CarConfig(const ABTest_garage_config::CarConfigData& row, Logger& log);

    void AddRequierement(std::string_view tokens, const ABTest_garage_config::CarConfigData& row);
    int GetCurrencyToUnlock(RequirementType type) const;   // -1 when no requirement has the type
    int GetMetersToUnlock() const;                         // -1 when there is no distance requirement
    // The metres to unlock in the display unit (km or mi), truncated toward zero: 0 without a distance.
    int GetDistanceToUnlock() const;
    const Requirement* GetChallengeReq(ChallengeType type) const;

    CarID car_id = CarID::car_000;
    std::vector<ChallengeID> challenge_list;
    bool isActive = false;
    bool setToOwned = false;
    int garageOrder = -1;
    int currencyPrice = 0;
    int hardCurrencyPrice = 0;
    int videoTokenPrice = 0;
    std::optional<std::vector<float>> milestone_meters;
    std::vector<std::vector<std::shared_ptr<Requirement>>> requirements;
    bool insideBundle = false;
    std::vector<BundleID> bundleIDs{BundleID::bundle_none};
};
