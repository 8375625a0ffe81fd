/*
 * Fills composite format strings and parses numbers in invariant form. FormatComposite walks the
 * text once, copying literals; for each item ParseItem splits the braces' content,
 * FormatArg::Format turns the chosen argument into text and Aligned pads it. The TryParse
 * functions all go through the ParseNumber template, whose type comes from the output argument.
 * Neither half throws on bad input: a bad item is copied through, and a bad number gives false.
 */
#include <charconv>
#include <cmath>

#include "platform/culture.h"
#include "platform/encoding.h"

namespace {
struct Item {
    std::size_t index = 0;
    int alignment = 0;
    // A view into the caller's format string, so an Item must not outlive that string.
    std::string_view format;
};

// Parses "index[,alignment][:format]" (the text between the braces).
std::optional<Item> ParseItem(std::string_view text)
{
    Item item;
    // The colon is looked for first, since a custom pattern may hold commas of its own:
    // "0,8:#,##0" gives index 0, alignment 8 and format "#,##0".
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) item.format = text.substr(colon + 1);
    std::string_view head = text.substr(0, colon);
    const std::size_t comma = head.find(',');
    if (comma != std::string_view::npos) {
        std::string_view width = head.substr(comma + 1);
        while (!width.empty() && width.front() == ' ') width.remove_prefix(1);
        // from_chars takes a minus but no plus, and stops at the first character it can't use. The
        // check on end therefore refuses "8x", while "-8" is read as left alignment.
        const auto [end, error] = std::from_chars(width.data(), width.data() + width.size(), item.alignment);
        if (width.empty() || error != std::errc{} || end != width.data() + width.size()) return std::nullopt;
        head = head.substr(0, comma);
    }
    while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
    // The index is unsigned, so "-1" fails here instead of wrapping to a huge value.
    const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), item.index);
    if (head.empty() || error != std::errc{} || end != head.data() + head.size()) return std::nullopt;
    return item;
}

// Alignment counts characters (code points), not bytes.
std::size_t Length(std::string_view utf8) { return static_cast<std::size_t>(Encoding::CodePointCount(utf8)); }

std::string Aligned(std::string text, int alignment)
{
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t length = Length(text);
    if (length >= width) return text;
    const std::string padding(width - length, ' ');
    return alignment < 0 ? text + padding : padding + text;
}

template <class T>
bool ParseNumber(std::string_view text, T& value)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    bool negative = false;
    // from_chars does not accept a leading plus, so the sign is taken off here and applied later.
    // A second sign, as in "+-5", is refused.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (text == "Infinity" || text == "NaN") {
            value = text == "NaN" ? std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::infinity();
            if (negative) value = -value;
            return true;
        }
        if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
            return false;   // from_chars would take "inf" and "nan" spellings the invariant culture does not
        // Parsed into a local, so `value` stays untouched on failure. Out-of-range text such as
        // "1e40" for a float reports an error here, and trailing characters leave end short of the
        // text.
        T parsed{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed,
                                                  std::chars_format::general);
        if (error != std::errc{} || end != text.data() + text.size()) return false;
        value = negative ? -parsed : parsed;
        return true;
    } else {
        // Parse with the sign in place so that the most negative value is in range.
        std::string signedText = negative ? "-" + std::string(text) : std::string(text);
        // Tests the text without its sign, so an empty string, a lone "-" and ".5" all fail.
        if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return false;
        T parsed{};
        // "-2147483648" fits an int32 only with its sign, as 2147483648 alone is out of range.
        // Input like "12.0" stops at the dot and is refused.
        const auto [end, error] = std::from_chars(signedText.data(), signedText.data() + signedText.size(), parsed);
        if (error != std::errc{} || end != signedText.data() + signedText.size()) return false;
        value = parsed;
        return true;
    }
}
}  // namespace

std::string FormatArg::Format(const CultureInfo& culture, std::string_view format) const
{
    // Only numbers use the culture and the format; booleans and strings ignore both.
    if (const auto* number = std::get_if<std::int64_t>(&held)) return culture.Format(*number, format);
    if (const auto* real = std::get_if<float>(&held)) return culture.Format(*real, format);
    if (const auto* precise = std::get_if<double>(&held)) return culture.Format(*precise, format);
    if (const auto* flag = std::get_if<bool>(&held)) return DefaultText(*flag);
    return std::get<std::string>(held);
}

std::string FormatComposite(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t at = 0; at < format.size();) {
        const char c = format[at];
        // Doubled braces are handled before items, so "{{0}}" comes out as "{0}" without reading
        // an argument. A single '}' falls through to the literal branch below.
        if ((c == '{' || c == '}') && at + 1 < format.size() && format[at + 1] == c) {
            out += c;
            at += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++at;
            continue;
        }
        // The first '}' ends the item, even when more follow: in "{0:0.0}}}" the item is "0:0.0"
        // and the remaining pair becomes one '}'.
        const std::size_t close = format.find('}', at);
        const std::optional<Item> item =
            close == std::string_view::npos ? std::nullopt : ParseItem(format.substr(at + 1, close - at - 1));
        if (!item || item->index >= args.size()) {
            // Only the bad item is copied, and scanning goes on after it: "{x} {0}" keeps "{x}"
            // and still fills the second. With no closing brace, the rest of the string is copied.
            const std::size_t end = close == std::string_view::npos ? format.size() : close + 1;
            out += format.substr(at, end - at);
            at = end;
            continue;
        }
        out += Aligned(args[item->index].Format(culture, item->format), item->alignment);
        at = close + 1;
    }
    return out;
}

bool TryParseFloatInvariant(std::string_view text, float& value) { return ParseNumber(text, value); }
bool TryParseDoubleInvariant(std::string_view text, double& value) { return ParseNumber(text, value); }
bool TryParseIntInvariant(std::string_view text, std::int32_t& value) { return ParseNumber(text, value); }
bool TryParseLongInvariant(std::string_view text, std::int64_t& value) { return ParseNumber(text, value); }
