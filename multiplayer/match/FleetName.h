// The server-hosting fleets, matched by member name against the settings' fleet entries.
#pragma once

#include <string_view>
#include <utility>

#include "platform/enum_names.h"

enum class FleetName : int { ZUNO_Production = 0 };

template <>
struct EnumNames<FleetName> {
    static constexpr std::pair<FleetName, std::string_view> kNames[] = {{FleetName::ZUNO_Production, "ZUNO_Production"}};
};
