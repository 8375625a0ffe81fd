// The store reporter ("new_shop_tab_shown" comes with the store's tabs) and the analytics ids of the store's
// real-money products, as the store reports a tap on one.
#pragma once

#include <string_view>
#include <utility>

#include "platform/enum_names.h"
#include "reporting/analytics/AnalyticsExtension.h"

// Holds no data of its own: its one tie to the store is the subscription that OnEnable adds and
// OnDisable removes.
class StoreAnalytics : public AnalyticsExtension {
public:
    // The subscription is keyed by this pointer, so it has to go before the object does. A virtual
    // call made here runs this class's own OnDisable.
    ~StoreAnalytics() override { OnDisable(); }
    void Initialize() override {}
    void OnEnable() override;
    void OnDisable() override;

    // The values are written out and skip 1, so a position in the list is not the value:
    // initial_pack comes second but is 2.
    enum class IAP_IDs {
        starter_pack = 0,
        initial_pack = 2,
        casual_pack = 3,
        professional_pack = 4,
        torvane_pack = 5,
        ultimate_pack = 6,
        exclusive_pack = 7,
        tlo_pack_racing_heroes = 8,
        tlo_pack_pursuit_madness = 9,
        tlo_pack_offroad_overland = 10,
        tle_ticket = 11,
        megaskin = 12,
    };
};

// Nothing ties this table to the enum at compile time, so a new member needs its own row here.
template <>
struct EnumNames<StoreAnalytics::IAP_IDs> {
    using E = StoreAnalytics::IAP_IDs;
    static constexpr std::pair<E, std::string_view> kNames[] = {
        {E::starter_pack, "starter_pack"},
        {E::initial_pack, "initial_pack"},
        {E::casual_pack, "casual_pack"},
        {E::professional_pack, "professional_pack"},
        {E::torvane_pack, "torvane_pack"},
        {E::ultimate_pack, "ultimate_pack"},
        {E::exclusive_pack, "exclusive_pack"},
        {E::tlo_pack_racing_heroes, "tlo_pack_racing_heroes"},
        {E::tlo_pack_pursuit_madness, "tlo_pack_pursuit_madness"},
        {E::tlo_pack_offroad_overland, "tlo_pack_offroad_overland"},
        {E::tle_ticket, "tle_ticket"},
        {E::megaskin, "megaskin"},
    };
};
