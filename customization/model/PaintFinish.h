// The finish of a body-paint preset; the workshop groups body colours by it.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/enum_names.h"

namespace Customization {
enum class PaintFinish : std::int32_t { none = -1, solid = 0, metallic = 1, matte = 2 };
}  // namespace Customization

template <>
struct EnumNames<Customization::PaintFinish> {
    using P = Customization::PaintFinish;
    static constexpr std::pair<P, std::string_view> kNames[] = {
        {P::none, "none"}, {P::solid, "solid"}, {P::metallic, "metallic"}, {P::matte, "matte"}};
};
