// The car packs of the store. A pack's store products are its name followed by _standard, _limited or
// _no_discount.
#pragma once

#include <string_view>
#include <utility>

#include "platform/enum_names.h"

enum class BundleID : int {
    bundle_none = 0,
    bundle_greenlight = 1,
    bundle_racingheroes = 2,
    bundle_pursuitmadness = 3,
    bundle_offroadoverland = 4,
    bundle_spiritoffreedom = 5,
    bundle_extra = 999
};

template <>
struct EnumNames<BundleID> {
    static constexpr std::pair<BundleID, std::string_view> kNames[] = {
        {BundleID::bundle_none, "bundle_none"},
        {BundleID::bundle_greenlight, "bundle_greenlight"},
        {BundleID::bundle_racingheroes, "bundle_racingheroes"},
        {BundleID::bundle_pursuitmadness, "bundle_pursuitmadness"},
        {BundleID::bundle_offroadoverland, "bundle_offroadoverland"},
        {BundleID::bundle_spiritoffreedom, "bundle_spiritoffreedom"},
        {BundleID::bundle_extra, "bundle_extra"}
    };
};
