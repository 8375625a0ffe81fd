/*
 * Reads a setting's stored text as a whole number, a floating-point number or a boolean. Each
 * reader first answers a Static source with zero or false and no error, without looking at the
 * text. Otherwise it trims the text and needs all of what remains to match, or returns no value
 * and a message quoting the untrimmed text.
 */
#include <charconv>

#include "platform/remote_config.h"

namespace {
// The result points into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text)
{
    // Keeps messages short: a 70-byte text shows its first 64 bytes, then three dots.
    return "'" + std::string(text.substr(0, 64)) + (text.size() > 64 ? "...'" : "'");
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
}  // namespace

RemoteConfigRead<std::int64_t> RemoteConfigValue::AsInt64() const
{
    if (source == RemoteConfigValueSource::Static) return {0, {}};
    std::string_view number = Trimmed(text);
    // from_chars accepts no leading plus, so +5 is cut to 5 first.
    if (number.size() > 1 && number.front() == '+') number.remove_prefix(1);
    std::int64_t value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // The parse must reach the end, so 12.5 fails at the dot. 9223372036854775808 is one past the
    // largest value and fails through error.
    if (number.empty() || error != std::errc{} || stop != end) return {std::nullopt, Quoted(text) + " is not a whole number"};
    return {value, {}};
}

RemoteConfigRead<double> RemoteConfigValue::AsDouble() const
{
    if (source == RemoteConfigValueSource::Static) return {0.0, {}};
    std::string_view number = Trimmed(text);
    if (number.size() > 1 && number.front() == '+') number.remove_prefix(1);
    double value = 0.0;
    const char* end = number.data() + number.size();
    // The general format takes both 0.5 and 1e3, and from_chars expects a point as the decimal
    // mark whatever the locale.
    const auto [stop, error] = std::from_chars(number.data(), end, value, std::chars_format::general);
    if (number.empty() || error != std::errc{} || stop != end) return {std::nullopt, Quoted(text) + " is not a number"};
    return {value, {}};
}

RemoteConfigRead<bool> RemoteConfigValue::AsBool() const
{
    if (source == RemoteConfigValueSource::Static) return {false, {}};
    const std::string_view word = Trimmed(text);
    for (std::string_view yes : {"1", "true", "t", "yes", "y", "on"})
        if (EqualsIgnoreCase(word, yes)) return {true, {}};
    // The empty word is in the list, so blank text reads as false here, while the number readers
    // reject it.
    for (std::string_view no : {"0", "false", "f", "no", "n", "off", ""})
        if (EqualsIgnoreCase(word, no)) return {false, {}};
    return {std::nullopt, Quoted(text) + " is not a boolean"};
}
