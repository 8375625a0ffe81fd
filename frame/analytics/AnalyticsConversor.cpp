/*
 * Translates game values into the older analytics vocabulary with two constant tables and a few
 * short mappings. Nothing here keeps state; only the unlock conversion looks beyond its argument,
 * into the challenge catalogue. Input that matches no case gets a fixed fallback (0, def or a
 * default member) rather than an error.
 */
#include "frame/analytics/AnalyticsConversor.h"

#include <utility>

#include "actionphase/challenges/ChallengeInfo.h"
#include "actionphase/challenges/ManagerChallengeData.h"

namespace {
// Searched by exact id from the top; an id added to the store needs a row here, or its reference
// price is 0.
constexpr std::pair<std::string_view, double> kAnalyticsConversorPrices[] = {
    {"zavracing_remove_ads", 1.99},
    {"com.zav.racing.removeadsoffer", 0.99},
    {"com.zav.racing.starterpack", 2.99},
    {"com.zav.racing.minipack", 0.99},
    {"com.zav.racing.smallpack", 4.99},
    {"com.zav.racing.mediumpack", 9.99},
    {"com.zav.racing.bigpack", 19.99},
    {"com.zav.racing.megapack", 49.99},
    {"com.zav.racing.supermegapack", 99.99},
    {"com.zav.racing.bundle.racingheroes.standard", 34.99},
    {"com.zav.racing.bundle.racingheroes.limited_discount", 12.99},
    {"com.zav.racing.bundle.offroadoverland.standard", 54.99},
    {"com.zav.racing.bundle.offroadoverland.limited_discount", 21.99},
    {"com.zav.racing.bundle.pursuitmadness.standard", 47.99},
    {"com.zav.racing.bundle.pursuitmadness.limited_discount", 21.99},
    {"com.zav.racing.skin.car006skin04", 3.99},
    {"com.zav.racing.skin.car006skin05", 5.99},
    {"com.zav.racing.skin.car006skin06", 2.99},
    {"com.zav.racing.skin.car009skin04", 2.99},
    {"com.zav.racing.skin.car009skin05", 9.99},
    {"com.zav.racing.skin.car009skin06", 6.99},
    {"com.zav.racing.skin.car011skin04", 12.99},
    {"com.zav.racing.skin.car011skin05", 9.99},
    {"com.zav.racing.skin.car011skin06", 19.99},
    {"com.zav.racing.skin.car014skin05", 12.99},
    {"com.zav.racing.skin.car014skin06", 9.99},
    {"com.zav.racing.skin.car015skin04", 2.99},
    {"com.zav.racing.skin.car015skin05", 9.99},
    {"com.zav.racing.skin.car018skin04", 13.99},
    {"com.zav.racing.skin.car018skin05", 22.99},
    {"com.zav.racing.skin.car018skin06", 16.99},
    {"com.zav.racing.skin.car021skin04", 22.99},
    {"com.zav.racing.skin.car021skin06", 16.99},
    {"com.zav.racing.skin.car026skin06", 29.99},
};

// Metres and kilometres, from the largest down: the search returns the first limit passed, so an
// ascending order would give 5 for any long distance.
constexpr std::pair<double, int> kAnalyticsConversorMilestones[] = {
    {1000000.0, 1000}, {500000.0, 500}, {250000.0, 250}, {100000.0, 100}, {50000.0, 50},
    {25000.0, 25},     {10000.0, 10},   {5000.0, 5},
};
}  // namespace

int AnalyticsConversor::ConvertMetersToZUNOMilestones(double meters)
{
    // The comparison is strict: 10000 m is not past the 10 km row and gives 5, while 10000.5 m
    // gives 10.
    for (const auto& [past, milestone] : kAnalyticsConversorMilestones) {
        if (meters > past) return milestone;
    }
    return 0;
}

CarUnlockedBy_Original AnalyticsConversor::ConvertChallengeCarUnlockedFromChallengeRMKtoOriginal(ChallengeID challengeID)
{
    ManagerChallengeData* challenges = ManagerChallengeData::instance();
    const ChallengeInfo* challenge = challenges ? challenges->GetChallengeByID(challengeID) : nullptr;
    // A missing catalogue or an unknown id counts as type none, which ends in the default member,
    // as radar challenges do.
    const ChallengeType type = challenge ? challenge->challengeType : ChallengeType::none;
    if (type == ChallengeType::trial) return CarUnlockedBy_Original::challenges_trial;
    if (type == ChallengeType::destruction) return CarUnlockedBy_Original::challenges_crasheable;
    return CarUnlockedBy_Original::challenges_DEFAULT;
}

ChallengeType_Original AnalyticsConversor::ChallengeTypeToOriginal(ChallengeType challengeType)
{
    if (challengeType == ChallengeType::destruction) return ChallengeType_Original::Crashable;
    if (challengeType == ChallengeType::radar) return ChallengeType_Original::Radar;
    // Trial also takes every type not tested above, including none.
    return ChallengeType_Original::Trial;
}

std::string AnalyticsConversor::ChallengeIDToOriginalChallengeID(ChallengeID challengeID)
{
    const int number = static_cast<int>(challengeID);
    if (number < 1 || number > 12) return "def";
    // Ids 1 to 12 form three groups of four that each restart at 01: id 6 gives (5 % 4) + 1 = 2,
    // so 02, and id 12 gives 04.
    return "0" + std::to_string((number - 1) % 4 + 1);
}

double AnalyticsConversor::GetPriceReferenceFromProductID(std::string_view productID)
{
    for (const auto& [id, price] : kAnalyticsConversorPrices) {
        if (id == productID) return price;
    }
    return 0.0;
}

Rewards_Original AnalyticsConversor::GetRewardsOriginal(RewardType rewardType)
{
    if (rewardType == RewardType::time) return Rewards_Original::hourly;
    if (rewardType == RewardType::daily) return Rewards_Original::daily;
    // Any reward type other than time or daily is reported as km.
    return Rewards_Original::km;
}
