// The nine kinds of a car's look, in the order of a car's chosen set and of the workshop tabs.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/enum_names.h"

namespace Customization {
// CarCustomizationSet keys a std::map by these values, so a walk over its ids visits BODY_COLOR
// first and NEON last.
enum class CustomizationModule : std::int32_t {
    BODY_COLOR = 0,
    WHEEL = 1,
    WHEEL_COLOR = 2,
    SKIN = 3,
    EXTRA_MESH = 4,
    CALIPER = 5,
    GLASS_WINDOW_TINT = 6,
    TIRE_SMOKE = 7,
    NEON = 8,
};

// The CarCustomizationSet constructor makes one entry for each kind listed here; a kind left out
// would have no entry until it is written.
inline constexpr CustomizationModule kAllCustomizationModules[] = {
    CustomizationModule::BODY_COLOR, CustomizationModule::WHEEL, CustomizationModule::WHEEL_COLOR,
    CustomizationModule::SKIN, CustomizationModule::EXTRA_MESH, CustomizationModule::CALIPER,
    CustomizationModule::GLASS_WINDOW_TINT, CustomizationModule::TIRE_SMOKE, CustomizationModule::NEON,
};
}  // namespace Customization

template <>
struct EnumNames<Customization::CustomizationModule> {
    using M = Customization::CustomizationModule;
    // Kept by hand beside the enum and kAllCustomizationModules. Nothing derives one from another,
    // so a new kind has to be added to all three.
    static constexpr std::pair<M, std::string_view> kNames[] = {
        {M::BODY_COLOR, "BODY_COLOR"}, {M::WHEEL, "WHEEL"}, {M::WHEEL_COLOR, "WHEEL_COLOR"}, {M::SKIN, "SKIN"},
        {M::EXTRA_MESH, "EXTRA_MESH"}, {M::CALIPER, "CALIPER"}, {M::GLASS_WINDOW_TINT, "GLASS_WINDOW_TINT"},
        {M::TIRE_SMOKE, "TIRE_SMOKE"}, {M::NEON, "NEON"},
    };
};
