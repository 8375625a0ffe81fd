// The kind of a car-unlock requirement, and of a car payment.
#pragma once

#include <string_view>
#include <utility>

#include "platform/enum_names.h"

// The numbers are written out so that inserting or reordering members does not shift the existing
// values.
enum class RequirementType : int {
    none = 0,
    currency = 1,
    distance = 2,
    blueprints = 3,
    challenge = 4,
    bundle = 5,
    hardCurrency = 6,
    video_tokens = 7
};

// Pairs each kind with its text, spelled exactly like the enumerator, so hardCurrency (6) goes
// with "hardCurrency". A new kind needs a row here too, or the table has no name for it.
template <>
struct EnumNames<RequirementType> {
    static constexpr std::pair<RequirementType, std::string_view> kNames[] = {
        {RequirementType::none, "none"},
        {RequirementType::currency, "currency"},
        {RequirementType::distance, "distance"},
        {RequirementType::blueprints, "blueprints"},
        {RequirementType::challenge, "challenge"},
        {RequirementType::bundle, "bundle"},
        {RequirementType::hardCurrency, "hardCurrency"},
        {RequirementType::video_tokens, "video_tokens"}
    };
};
