// The record of one completed workshop purchase or apply: which car, what it cost and how it was obtained,
// what kind of item and which preset. A value: copied, never shared.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "customization/model/CustomizationItem.h"
#include "customization/model/CustomizationModule.h"
#include "customization/model/PaintFinish.h"
#include "platform/enum_names.h"
#include "playerdata/CarID.h"

namespace Customization {
// How an item was obtained, numbered as the store's currency types.
enum class CurrencyType : std::int32_t {
    currency = 0,
    video_reward = 1,
    vip = 2,
    owned = 3,
    tle_currency = 4,
    bundle = 5,
    iap = 6,
    hard_currency = 7,
};

struct PurchaseItem {
    CarID carID = CarID::none;
    int currency = -1;   // price paid in soft or hard currency; -1 for every other way
    PaintFinish paintFinish = PaintFinish::none;
    CurrencyType currencyType = CurrencyType::currency;
    CustomizationItem customizationItem = CustomizationItem::skin;
    std::string itemID;
};

// The item kind of a workshop tab; extra meshes have no tab and stay at skin.
constexpr CustomizationItem ItemKindOf(CustomizationModule module)
{
    switch (module) {
    case CustomizationModule::BODY_COLOR: return CustomizationItem::body;
    case CustomizationModule::WHEEL: return CustomizationItem::tire_type;
    case CustomizationModule::WHEEL_COLOR: return CustomizationItem::tire_color;
    case CustomizationModule::CALIPER: return CustomizationItem::caliper;
    case CustomizationModule::GLASS_WINDOW_TINT: return CustomizationItem::glass_window_tint;
    case CustomizationModule::TIRE_SMOKE: return CustomizationItem::tire_smoke;
    case CustomizationModule::NEON: return CustomizationItem::neon;
    default: return CustomizationItem::skin;
    }
}
}  // namespace Customization

template <>
struct EnumNames<Customization::CurrencyType> {
    using C = Customization::CurrencyType;
    static constexpr std::pair<C, std::string_view> kNames[] = {
        {C::currency, "currency"}, {C::video_reward, "video_reward"}, {C::vip, "vip"}, {C::owned, "owned"},
        {C::tle_currency, "tle_currency"}, {C::bundle, "bundle"}, {C::iap, "iap"},
        {C::hard_currency, "hard_currency"},
    };
};
