// The module an inventory row of the remote configuration names. It has no member for extra meshes (rows cannot
// name them) and its numbering differs from CustomizationModule's.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/enum_names.h"

namespace Customization {
enum class Module : std::int32_t {
    BodyModule = 0,
    WheelColorModule = 1,
    WheelModule = 2,
    SkinModule = 3,
    CaliperModule = 4,
    GlassWindowTintModule = 5,
    TireSmokeModule = 6,
    NeonModule = 7,
};
}  // namespace Customization

template <>
struct EnumNames<Customization::Module> {
    using M = Customization::Module;
    static constexpr std::pair<M, std::string_view> kNames[] = {
        {M::BodyModule, "BodyModule"}, {M::WheelColorModule, "WheelColorModule"}, {M::WheelModule, "WheelModule"},
        {M::SkinModule, "SkinModule"}, {M::CaliperModule, "CaliperModule"},
        {M::GlassWindowTintModule, "GlassWindowTintModule"}, {M::TireSmokeModule, "TireSmokeModule"},
        {M::NeonModule, "NeonModule"},
    };
};
