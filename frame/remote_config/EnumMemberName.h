// Configuration rows name enum members by their names. Only a member's exact name is accepted here, never a
// number: a number in a row that should hold a name is a broken row, not a member.
#pragma once

#include <optional>
#include <string_view>

#include "platform/enum_names.h"

template <HasEnumNames E>
std::optional<E> ParseMemberName(std::string_view text)
{
    for (const auto& [member, name] : EnumNames<E>::kNames)
        if (name == text) return member;
    return std::nullopt;
}

// The same ignoring ASCII letter case.
template <HasEnumNames E>
std::optional<E> ParseMemberNameIgnoreCase(std::string_view text)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const auto& [member, name] : EnumNames<E>::kNames) {
        if (name.size() != text.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) same = lower(name[i]) == lower(text[i]);
        if (same) return member;
    }
    return std::nullopt;
}
