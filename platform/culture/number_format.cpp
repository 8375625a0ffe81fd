/*
 * Formats integers and floating-point numbers, either as default text or through an ICU decimal
 * formatter. The Format members hand their value to a FormatNumber overload, which reads the
 * format string with ParseStandard. G, R and the empty string give the default text, the other
 * letters become an ICU pattern or the culture's percent form, and a string that is no standard
 * format is used as a custom pattern. If ICU can't build the formatter, the default text is
 * returned, so a caller always gets some text.
 */
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/numfmt.h>

#include <charconv>
#include <cmath>
#include <memory>

#include "platform/culture/culture_data.h"

namespace {
struct StandardFormat {
    char letter = 'G';   // upper case
    int digits = -1;     // -1 when not given
};

// nullopt means "not a standard format", not an error: the caller then treats the string as a
// custom pattern. "n1" gives letter N with 1 digit, while "0.00" starts with no known letter and
// becomes custom.
std::optional<StandardFormat> ParseStandard(std::string_view format)
{
    if (format.empty()) return StandardFormat{};
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    if (std::string_view("NFDPGR").find(letter) == std::string_view::npos) return std::nullopt;
    const std::string_view digits = format.substr(1);
    if (digits.size() > 2) return std::nullopt;
    StandardFormat standard{letter, -1};
    if (digits.empty()) return standard;
    int count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    standard.digits = count;
    return standard;
}

std::string Zeros(int count) { return std::string(static_cast<std::size_t>(count > 0 ? count : 0), '0'); }

// The ICU pattern of a standard format; empty for the percent form, which takes the culture's own pattern.
std::string PatternOf(const StandardFormat& standard)
{
    // With no digit count, N and F use two decimals, so "N" is "#,##0.00" and 1234.5 reads
    // "1,234.50" in en-US. A count of 0 leaves the dot out as well. For D the count is a minimum
    // width: "D3" gives "000", and 7 becomes "007".
    const int digits = standard.digits;
    switch (standard.letter) {
    case 'N': return "#,##0" + (digits == 0 ? "" : "." + Zeros(digits < 0 ? 2 : digits));
    case 'F': return "0" + (digits == 0 ? "" : "." + Zeros(digits < 0 ? 2 : digits));
    case 'D': return Zeros(digits < 1 ? 1 : digits);
    default: return {};
    }
}

// A null `standard` selects `custom` as the pattern. Returns null when ICU refuses the locale data
// or the pattern, and callers must check for it.
std::unique_ptr<icu::DecimalFormat> MakeFormat(const CultureInfo::Data& culture, const StandardFormat* standard,
                                                std::string_view custom)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DecimalFormat> format;
    if (standard && standard->letter == 'P') {
        std::unique_ptr<icu::NumberFormat> percent(icu::NumberFormat::createPercentInstance(culture.locale, status));
        auto* decimal = dynamic_cast<icu::DecimalFormat*>(percent.get());
        if (U_FAILURE(status) || !decimal) return nullptr;
        // The cast pointer refers to the same object, so percent lets go of it before format takes
        // it over; otherwise it would be deleted twice.
        percent.release();
        format.reset(decimal);
        // ICU's percent format multiplies by 100 itself: 0.256 reads "25.60%" in en-US with "P"
        // and "25.6%" with "P1".
        const int digits = standard->digits < 0 ? 2 : standard->digits;
        format->setMinimumFractionDigits(digits);
        format->setMaximumFractionDigits(digits);
    } else {
        const std::string pattern = standard ? PatternOf(*standard) : std::string(custom);
        // The DecimalFormat constructor takes ownership of the symbols, so they are not deleted
        // here.
        auto* symbols = new icu::DecimalFormatSymbols(culture.locale, status);
        format = std::make_unique<icu::DecimalFormat>(icu::UnicodeString::fromUTF8(pattern), symbols, status);
        if (U_FAILURE(status)) return nullptr;
    }
    // ICU's half-up mode sends ties away from zero for both signs: with "F0", 2.5 becomes "3" and
    // -2.5 becomes "-3".
    format->setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    // Some cultures group only from five digits on; a minimum of 1 makes "N" group 1234
    // everywhere.
    format->setMinimumGroupingDigits(1);
    return format;
}

// "-0.0" reads as a sign without a value: drop the sign (and the direction marks some cultures put around it)
// when no digit other than zero is left.
std::string WithoutSignOfZero(std::string text)
{
    // Looking for 1 to 9 is enough because Latin digits are forced on the locale. With "F1", -0.04
    // comes as "-0.0" and loses its sign, while -0.06 comes as "-0.1" and keeps it.
    if (text.find_first_of("123456789") != std::string::npos) return text;
    constexpr std::string_view kSignMarks[] = {"-", "\xE2\x88\x92", "\xE2\x80\x8E", "\xE2\x80\x8F", "\xD8\x9C"};
    for (const std::string_view mark : kSignMarks)
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.erase(at, mark.size());
    return text;
}

// Swaps the one '.' that to_chars may write for the culture's separator, so "1.5" becomes "1,5" in
// German.
std::string Localised(std::string text, const CultureInfo::Data& culture)
{
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, culture.decimalSeparator);
    return text;
}

template <class T>
std::string DefaultTextOf(T value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // 64 characters are ample: the longest shortest form of a double, such as
    // "-1.7976931348623157e+308", takes 24.
    char scientific[64];
    const auto written =
        std::to_chars(std::begin(scientific), std::end(scientific), value, std::chars_format::scientific);
    const std::string_view text(scientific, static_cast<std::size_t>(written.ptr - scientific));
    const std::size_t e = text.find('e');
    int exponent = 0;
    // from_chars reads a minus but not a plus, so only the plus is skipped: "e+15" gives 15 and
    // "e-05" gives -5.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    if (exponent >= 15 || exponent < -4) {
        const int magnitude = exponent < 0 ? -exponent : exponent;
        std::string out(text.substr(0, e));
        out += exponent < 0 ? "E-" : "E+";
        // Pads the exponent to at least two digits: 1.5e-7 becomes "1.5E-07", and 1e100 keeps all
        // three in "1E+100".
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    char fixed[64];
    const auto fixedEnd = std::to_chars(std::begin(fixed), std::end(fixed), value, std::chars_format::fixed);
    return std::string(fixed, fixedEnd.ptr);
}
}  // namespace

namespace culture_detail {
std::string ToUtf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string FormatNumber(const CultureInfo::Data& culture, double value, bool isFloat, std::string_view format)
{
    const std::optional<StandardFormat> standard = ParseStandard(format);
    if (standard && (standard->letter == 'G' || standard->letter == 'R'))
        return Localised(isFloat ? DefaultTextOf(static_cast<float>(value)) : DefaultTextOf(value), culture);
    // ICU would write infinity with a symbol of its own, so such values keep their fixed words
    // under every format.
    if (!std::isfinite(value)) return DefaultTextOf(value);
    const std::unique_ptr<icu::DecimalFormat> formatter = MakeFormat(culture, standard ? &*standard : nullptr, format);
    if (!formatter) return Localised(DefaultTextOf(value), culture);
    icu::UnicodeString text;
    formatter->format(value, text);
    return WithoutSignOfZero(ToUtf8(text));
}

std::string FormatNumber(const CultureInfo::Data& culture, std::int64_t value, std::string_view format)
{
    const std::optional<StandardFormat> standard = ParseStandard(format);
    if (standard && (standard->letter == 'G' || standard->letter == 'R')) return std::to_string(value);
    const std::unique_ptr<icu::DecimalFormat> formatter = MakeFormat(culture, standard ? &*standard : nullptr, format);
    if (!formatter) return std::to_string(value);
    icu::UnicodeString text;
    // Passed as a 64-bit integer: 9007199254740993 would lose its last digit if it went through a
    // double.
    formatter->format(static_cast<int64_t>(value), text);
    return ToUtf8(text);
}
}  // namespace culture_detail

std::string DefaultText(double value) { return DefaultTextOf(value); }
std::string DefaultText(float value) { return DefaultTextOf(value); }

std::string CultureInfo::Format(double value, std::string_view format) const
{
    return culture_detail::FormatNumber(*data, value, false, format);
}

// A float is formatted from its own shortest text (0.1f as 0.1, not 0.100000001490116), so rounding sees the
// digits the player would expect.
std::string CultureInfo::Format(float value, std::string_view format) const
{
    // Example: 0.35f is stored as about 0.34999999, which "F1" would round to 0.3. Going through
    // the text "0.35" gives 0.4. Infinities and NaN skip this, as they have no digits to read
    // back.
    double widened = value;
    if (std::isfinite(value)) {
        char text[32];
        const auto written = std::to_chars(std::begin(text), std::end(text), value);
        std::from_chars(std::begin(text), written.ptr, widened);
    }
    return culture_detail::FormatNumber(*data, widened, true, format);
}

std::string CultureInfo::Format(std::int64_t value, std::string_view format) const
{
    return culture_detail::FormatNumber(*data, value, format);
}
