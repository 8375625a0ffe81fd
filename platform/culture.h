// platform/culture.h: culture data on ICU. A CultureInfo is a value (cheap to copy) naming a language and
// region: number texts, display names, measurement system and the default date-and-time text. Which culture
// the game runs in is a setting held by CultureSettings, passed to whoever formats; there is no global.
//
// Number formats follow the format strings the game's texts use: standard "N<n>" (grouped), "F<n>" (fixed), "D<n>"
// (integer, zero-padded), "P<n>" (percent), "G", "R" or empty (the default text), and custom patterns of '0',
// '#', '.', ',' and literal text ("0.0", "00", "#,##0.00"). Rounding is half away from zero on the value's
// shortest decimal form; a result that rounds to zero carries no minus sign.
//
// Default text of floating-point numbers: the shortest text that reads back to the same value, with the
// culture's decimal separator; "E+XX"/"E-XX" exponent form when the decimal exponent is 15 or more, or below -4
// (1E+15, 0.0001, 1E-05). Infinities are "Infinity"/"-Infinity", NaN is "NaN". Booleans are "True" and "False".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

struct CultureLoad;

struct DateTimeParse {
    std::optional<std::int64_t> ticks;   // 100-ns ticks since 0001-01-01, as the clock on the wall read
    std::string error;
};

class CultureInfo {
public:
    static CultureInfo Invariant();
    // "en-US", "de-DE", "de"; "en_US" and any letter case are accepted. The empty name is the invariant culture.
    // An unknown language or region is an error; callers fall back to Invariant().
    static CultureLoad FromName(std::string_view name);

    const std::string& name() const;   // canonical, e.g. "en-US"; empty for the invariant culture
    bool isInvariant() const;
    std::string EnglishName() const;   // "German (Germany)"
    std::string NativeName() const;    // "Deutsch (Deutschland)"
    std::string TwoLetterIsoLanguageName() const;   // "de"; "iv" for the invariant culture
    std::string RegionCode() const;    // "DE"; the likely region of a neutral culture; "" for invariant
    bool IsMetric() const;             // the region's measurement system; the invariant culture is metric
    const std::string& decimalSeparator() const;
    const std::string& groupSeparator() const;

    std::string Format(double value, std::string_view format) const;
    std::string Format(std::int64_t value, std::string_view format) const;
    std::string Format(float value, std::string_view format) const;   // its default text is the float's own
    std::string Format(int value, std::string_view format) const { return Format(std::int64_t{value}, format); }

    // The culture's short date and long time: "1/2/2024 3:04:05 PM" (en-US), "02.01.2024 15:04:05" (de-DE),
    // "01/02/2024 15:04:05" (invariant). Ticks are shown as they are, with no time-zone conversion.
    std::string FormatDateTime(std::int64_t ticks) const;
    DateTimeParse ParseDateTime(std::string_view text) const;   // the form FormatDateTime writes

    struct Data;

private:
    explicit CultureInfo(std::shared_ptr<const Data> cultureData) : data(std::move(cultureData)) {}
    std::shared_ptr<const Data> data;
};

struct CultureLoad {
    std::optional<CultureInfo> value;
    std::string error;
};

bool IsMetricRegion(std::string_view regionCode);   // false for "US", "LR" and "MM"

// The culture the game runs in. Owned by the app and passed to what formats text.
class CultureSettings {
public:
    explicit CultureSettings(CultureInfo initial = CultureInfo::Invariant()) : culture(std::move(initial)) {}
    const CultureInfo& current() const { return culture; }
    void SetCurrent(CultureInfo next) { culture = std::move(next); }

private:
    CultureInfo culture;
};

// One argument of a composite format.
class FormatArg {
public:
    FormatArg(int value) : held(std::int64_t{value}) {}
    FormatArg(long value) : held(static_cast<std::int64_t>(value)) {}
    FormatArg(long long value) : held(static_cast<std::int64_t>(value)) {}
    FormatArg(unsigned value) : held(std::int64_t{value}) {}
    FormatArg(float value) : held(value) {}
    FormatArg(double value) : held(value) {}
    FormatArg(bool value) : held(value) {}
    FormatArg(const char* value) : held(std::string(value)) {}
    FormatArg(std::string_view value) : held(std::string(value)) {}
    FormatArg(std::string value) : held(std::move(value)) {}

    std::string Format(const CultureInfo& culture, std::string_view format) const;

private:
    std::variant<std::int64_t, float, double, bool, std::string> held;
};

// "{index[,alignment][:format]}" items, "{{" and "}}" for braces. An item that is malformed or names a missing
// argument is copied as it stands, so a bad translation shows its text instead of failing.
std::string FormatComposite(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string FormatComposite(const CultureInfo& culture, std::string_view format, const Args&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};   // the extra one keeps the array non-empty
    return FormatComposite(culture, format, std::span<const FormatArg>(list, sizeof...(Args)));
}

// Invariant parsing, without exceptions: optional surrounding blanks, a sign, digits, a '.' and an exponent for
// floats, "Infinity" and "NaN". Anything else, or a value out of range, gives false and leaves `value` alone.
bool TryParseFloatInvariant(std::string_view text, float& value);
bool TryParseDoubleInvariant(std::string_view text, double& value);
bool TryParseIntInvariant(std::string_view text, std::int32_t& value);
bool TryParseLongInvariant(std::string_view text, std::int64_t& value);

// The byte offset in UTF-8 text of the first character whose Unicode category is a number (decimal digit,
// letter number or other number: "7", "Ⅻ", "½"); npos when there is none.
std::size_t FindFirstNumberCharacter(std::string_view utf8);

std::string DefaultText(double value);   // invariant default text (see the top of this file)
std::string DefaultText(float value);
inline std::string DefaultText(bool value) { return value ? "True" : "False"; }
