// Where the workshop was entered, as analytics reports it.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/enum_names.h"

namespace Customization {
// The values are written out, so reordering the members does not change their numbers.
enum class CustomizationPlacement : std::int32_t { physical_garage = 0, garage = 1, car_unlocked = 2, tutorial = 3 };
}  // namespace Customization

template <>
struct EnumNames<Customization::CustomizationPlacement> {
    using P = Customization::CustomizationPlacement;
    // Each text repeats the member's spelling. The table is separate from the enum, so a new
    // member needs its own pair.
    static constexpr std::pair<P, std::string_view> kNames[] = {
        {P::physical_garage, "physical_garage"}, {P::garage, "garage"}, {P::car_unlocked, "car_unlocked"},
        {P::tutorial, "tutorial"}};
};
