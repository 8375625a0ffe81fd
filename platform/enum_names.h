// platform/enum_names.h: enum member names as text. An enum that is read or written by name lists its members:
//     template <> struct EnumNames<CarID> {
//         static constexpr std::pair<CarID, std::string_view> kNames[] = {{CarID::car_001, "car_001"}, ...};
//     };
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

template <class E>
struct EnumNames;

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires { EnumNames<E>::kNames; };

template <HasEnumNames E>
std::optional<std::string_view> EnumName(E value)
{
    for (const auto& [member, name] : EnumNames<E>::kNames)
        if (member == value) return name;
    return std::nullopt;
}

// A member name, matched case-sensitively, or a decimal value (which need not name a member).
template <class E>
    requires std::is_enum_v<E>
std::optional<E> ParseEnum(std::string_view text)
{
    if constexpr (HasEnumNames<E>) {
        for (const auto& [member, name] : EnumNames<E>::kNames)
            if (name == text) return member;
    }
    std::underlying_type_t<E> number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return static_cast<E>(number);
}
