// What a CultureInfo holds; seen only by the culture's own sources, since it carries ICU types.
#pragma once

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>

#include "platform/culture.h"

struct CultureInfo::Data {
    icu::Locale locale;   // with Latin digits forced, as the game's texts expect 0-9 everywhere
    bool invariant = false;
    std::string name;
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    icu::UnicodeString dateTimePattern;
};

namespace culture_detail {
std::string ToUtf8(const icu::UnicodeString& text);
std::string FormatNumber(const CultureInfo::Data& culture, double value, bool isFloat, std::string_view format);
std::string FormatNumber(const CultureInfo::Data& culture, std::int64_t value, std::string_view format);
}  // namespace culture_detail
