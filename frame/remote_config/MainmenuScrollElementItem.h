// The cards of the main-menu carousel that the configuration can order and hide.
#pragma once

#include <string_view>
#include <utility>

#include "platform/enum_names.h"

enum class MainmenuScrollElementItem : int {
    starter_pack = 0,
    vip = 1,
    daily_reward = 2,
    tlo = 3
};

template <>
struct EnumNames<MainmenuScrollElementItem> {
    static constexpr std::pair<MainmenuScrollElementItem, std::string_view> kNames[] = {
        {MainmenuScrollElementItem::starter_pack, "starter_pack"},
        {MainmenuScrollElementItem::vip, "vip"},
        {MainmenuScrollElementItem::daily_reward, "daily_reward"},
        {MainmenuScrollElementItem::tlo, "tlo"}
    };
};
