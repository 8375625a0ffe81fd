#include "playerdata/ManagerBundlesData.h"

#include <algorithm>
#include <utility>

#include "frame/InternetTimeUtility.h"
#include "frame/TimeManager.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
PlayerInfo_DAO* ProfileRecord()
{
    ManagerPlayerData* players = ManagerPlayerData::instance();
    return players && players->profilePlayerInfo ? players->profilePlayerInfo->playerPersistentData : nullptr;
}
}  // namespace

std::vector<BundleID> ManagerBundlesData::GetTLOPOrder()
{
    PlayerInfo_DAO* record = ProfileRecord();
    if (!record) return {};
    if (!record->bundleOffersOrder() || record->bundleOffersOrder()->empty()) {
        std::vector<int> order = {static_cast<int>(BundleID::bundle_racingheroes),
                                  static_cast<int>(BundleID::bundle_pursuitmadness),
                                  static_cast<int>(BundleID::bundle_offroadoverland)};
        RandomGenerator& random = engine().random();
        for (int n = static_cast<int>(order.size()); n >= 2; --n) std::swap(order[n - 1], order[random.Range(0, n)]);
        record->SetBundleOffersOrder(std::move(order));
    }
    std::vector<BundleID> packs;
    for (int id : *record->bundleOffersOrder()) packs.push_back(static_cast<BundleID>(id));
    return packs;
}

int ManagerBundlesData::GetTLOPDay()
{
    TimeManager* clock = TimeManager::instance();
    const InternetTimeUtility* internet = clock ? clock->internetTimeUtiliy.get() : nullptr;
    return internet ? internet->GetTimeFromInternetPlusLocalTimenZone().Day() % 3 : 0;
}

// An order shorter than today's index gives no pack.
BundleID ManagerBundlesData::GetTLOPack()
{
    const std::vector<BundleID> order = GetTLOPOrder();
    const auto day = static_cast<std::size_t>(GetTLOPDay());
    return day < order.size() ? order[day] : BundleID::bundle_none;
}

bool ManagerBundlesData::GetDifferentBundle()
{
    PlayerInfo_DAO* record = ProfileRecord();
    if (!record) return false;
    const int day = GetTLOPDay();
    const bool different = record->lastBundleWarning() != day;
    record->SetLastBundleWarning(day);
    return different;
}

std::optional<std::vector<int>> ManagerBundlesData::GetOrderForAnalytics() const
{
    const PlayerInfo_DAO* record = ProfileRecord();
    if (!record || !record->bundleOffersOrder()) return std::nullopt;
    std::vector<int> order = *record->bundleOffersOrder();
    const int day = GetTLOPDay();
    if (!order.empty() && day > 0) {
        std::rotate(order.rbegin(), order.rbegin() + (day % static_cast<int>(order.size())), order.rend());
    }
    return order;
}
