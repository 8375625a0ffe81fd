// platform/hash.h: a 32-bit text hash that is the same on every machine, build and run. Names and ids that are
// stored or sent are derived from it, so its values must never change.
#pragma once

#include <cstdint>
#include <string_view>

// FNV-1a over the UTF-16 code units of the text (each unit folded in whole, not byte by byte). Invalid UTF-8
// counts as U+FFFD per bad byte sequence; code points above U+FFFF count as their two surrogates.
std::uint32_t StableHash32(std::string_view utf8);
std::uint32_t StableHash32(std::u16string_view utf16);
