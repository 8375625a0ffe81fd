// The kind of a bought item, as purchase records and analytics ids name it. Its numbering differs from
// CustomizationModule's and has no member for extra meshes.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/enum_names.h"

namespace Customization {
enum class CustomizationItem : std::int32_t {
    skin = 0,
    body = 1,
    tire_type = 2,
    tire_color = 3,
    caliper = 4,
    glass_window_tint = 5,
    tire_smoke = 6,
    neon = 7,
};
}  // namespace Customization

template <>
struct EnumNames<Customization::CustomizationItem> {
    using I = Customization::CustomizationItem;
    static constexpr std::pair<I, std::string_view> kNames[] = {
        {I::skin, "skin"}, {I::body, "body"}, {I::tire_type, "tire_type"}, {I::tire_color, "tire_color"},
        {I::caliper, "caliper"}, {I::glass_window_tint, "glass_window_tint"}, {I::tire_smoke, "tire_smoke"},
        {I::neon, "neon"},
    };
};
