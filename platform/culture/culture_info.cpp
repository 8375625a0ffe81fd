/*
 * Resolves culture names to read-only data, and writes and reads dates with it. FromName checks a
 * name's form and that ICU knows its parts; MakeData then gathers the separators and one
 * date-and-time pattern. A CultureInfo holds that data by shared pointer, so its copies all see
 * the same data. FormatDateTime and ParseDateTime each build a new formatter from the stored
 * pattern, so both follow the same form and no ICU formatter is shared between calls.
 */
#include <unicode/dcfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/region.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/ulocdata.h>

#include <cctype>
#include <memory>

#include "platform/culture/culture_data.h"
#include "platform/utc_clock.h"

namespace {
constexpr const char* kInvariantPattern = "MM/dd/yyyy HH:mm:ss";

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
    // can hold in non-ASCII text.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// True for empty text, so callers test the length as well.
bool AllOf(std::string_view text, int (*test)(int))
{
    for (const char c : text)
        if (!test(static_cast<unsigned char>(c))) return false;
    return true;
}

// ICU builds a Locale from any well-formed letters, known or not, so only this search through its
// list turns away an invented code.
bool LanguageIsKnown(const std::string& language)
{
    int32_t count = 0;
    const icu::Locale* available = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i)
        if (language == available[i].getLanguage()) return true;
    return false;
}

bool RegionIsKnown(const std::string& region)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Region* known = icu::Region::getInstance(region.c_str(), status);
    // The type test refuses codes that ICU knows but that name no single territory, such as "001"
    // for the world.
    return U_SUCCESS(status) && known && known->getType() == URGN_TERRITORY;
}

// ICU spaces some patterns with narrow or non-breaking spaces; texts the game wrote use plain ones.
icu::UnicodeString PlainSpaces(icu::UnicodeString text)
{
    text.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x202F)), icu::UnicodeString(" "));
    text.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x00A0)), icu::UnicodeString(" "));
    return text;
}

// The short date pattern with the year in full ("M/d/yy" becomes "M/d/yyyy"), as the game's date texts carry it.
icu::UnicodeString FullYear(icu::UnicodeString pattern)
{
    // "dd.MM.yy" becomes "dd.MM.yyyy". A pattern that already has three or more y's is left alone,
    // as is one with a single y, which ICU writes in full anyway.
    const int32_t at = pattern.indexOf(icu::UnicodeString("yy"));
    if (at >= 0 && pattern.indexOf(icu::UnicodeString("yyy")) < 0) pattern.replace(at, 2, icu::UnicodeString("yyyy"));
    return pattern;
}

icu::UnicodeString PatternOf(const icu::Locale& locale, bool dateNotTime)
{
    using icu::DateFormat;
    // For en-US the short date gives "M/d/yy" and the medium time "h:mm:ss a". The result is empty
    // if ICU returns something other than a SimpleDateFormat.
    std::unique_ptr<DateFormat> format(dateNotTime ? DateFormat::createDateInstance(DateFormat::kShort, locale)
                                                   : DateFormat::createTimeInstance(DateFormat::kMedium, locale));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
    icu::UnicodeString pattern;
    if (simple) simple->toPattern(pattern);
    return pattern;
}

std::shared_ptr<CultureInfo::Data> MakeData(const icu::Locale& base, bool invariant, std::string name)
{
    auto data = std::make_shared<CultureInfo::Data>();
    data->locale = base;
    UErrorCode status = U_ZERO_ERROR;
    data->locale.setKeywordValue("numbers", "latn", status);
    data->invariant = invariant;
    data->name = std::move(name);
    // ICU calls do nothing when handed a failed status, so it is reset to let the symbols load
    // even if setting the keyword failed.
    status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(data->locale, status);
    // On failure the separators keep their defaults from Data, "." and ",".
    if (U_SUCCESS(status)) {
        using Symbol = icu::DecimalFormatSymbols::ENumberFormatSymbol;
        const auto text = [&](Symbol symbol) { return culture_detail::ToUtf8(symbols.getSymbol(symbol)); };
        data->decimalSeparator = text(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
        data->groupSeparator = text(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
    }
    // Built from the locale that already carries the "latn" keyword. For de-DE the two parts join
    // to "dd.MM.yyyy HH:mm:ss". FormatDateTime applies PlainSpaces again, because the formatted
    // text can bring in special spaces of its own.
    data->dateTimePattern = invariant ? icu::UnicodeString(kInvariantPattern)
                                      : PlainSpaces(FullYear(PatternOf(data->locale, true)) + " " +
                                                    PatternOf(data->locale, false));
    return data;
}

// A formatter on the proleptic Gregorian calendar in UTC: ticks are shown as they are, and years before 1582
// follow the same calendar as the ticks.
std::unique_ptr<icu::SimpleDateFormat> DateFormatter(const CultureInfo::Data& culture)
{
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(culture.dateTimePattern, culture.locale, status);
    // The calendar takes ownership of the zone it is given, and getGMT returns a shared object,
    // hence the clone. Both constructors report through the same status, checked once below.
    auto calendar = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(), culture.locale, status);
    if (U_FAILURE(status)) return nullptr;
    // Puts the switch from the Julian calendar hundreds of thousands of years back, so no date
    // from year 1 on falls before it.
    calendar->setGregorianChange(-8.64e15, status);
    format->adoptCalendar(calendar.release());
    // Leniency is kept on the calendar, so this must come after adoptCalendar. When strict,
    // parsing refuses 31 February instead of rolling it into March.
    format->setLenient(false);
    return format;
}

}  // namespace

CultureInfo CultureInfo::Invariant()
{
    // Built once, on first use, and shared by every invariant CultureInfo; C++ makes the
    // initialisation of a local static thread-safe.
    static const std::shared_ptr<const Data> invariant = MakeData(icu::Locale::getRoot(), true, "");
    return CultureInfo(invariant);
}

CultureLoad CultureInfo::FromName(std::string_view name)
{
    if (name.empty()) return {Invariant(), {}};
    // "en_us" splits into "en" and "US" and is named "en-US". Without a separator split is npos,
    // and the whole name is the language.
    const std::size_t split = name.find_first_of("-_");
    const std::string language = Lower(name.substr(0, split));
    const std::string region = split == std::string_view::npos ? "" : Upper(name.substr(split + 1));
    // Kept apart from an empty region, so that "en-" is an error while "en" is a neutral culture.
    const bool regionGiven = split != std::string_view::npos;
    // The form is checked before ICU is asked, so names with a script part, such as "zh-Hant-TW",
    // end as errors: everything after the first separator counts as the region.
    const bool languageForm = (language.size() == 2 || language.size() == 3) && AllOf(language, std::isalpha);
    const bool regionForm = !regionGiven || (region.size() == 2 && AllOf(region, std::isalpha)) ||
                            (region.size() == 3 && AllOf(region, std::isdigit));
    if (!languageForm || !regionForm || !LanguageIsKnown(language) || (!region.empty() && !RegionIsKnown(region)))
        return {std::nullopt, "unknown culture '" + std::string(name) + "'; the invariant culture is used instead"};
    const icu::Locale locale(language.c_str(), region.empty() ? nullptr : region.c_str());
    return {CultureInfo(MakeData(locale, false, region.empty() ? language : language + "-" + region)), {}};
}

const std::string& CultureInfo::name() const { return data->name; }
bool CultureInfo::isInvariant() const { return data->invariant; }
const std::string& CultureInfo::decimalSeparator() const { return data->decimalSeparator; }
const std::string& CultureInfo::groupSeparator() const { return data->groupSeparator; }

std::string CultureInfo::EnglishName() const
{
    if (data->invariant) return "Invariant Language (Invariant Country)";
    // A locale without the "numbers" keyword, which ICU would otherwise spell out in the display
    // name.
    const icu::Locale plain(data->locale.getLanguage(), data->locale.getCountry());
    icu::UnicodeString display;
    plain.getDisplayName(icu::Locale::getEnglish(), display);
    return culture_detail::ToUtf8(display);
}

std::string CultureInfo::NativeName() const
{
    if (data->invariant) return "Invariant Language (Invariant Country)";
    const icu::Locale plain(data->locale.getLanguage(), data->locale.getCountry());
    icu::UnicodeString display;
    plain.getDisplayName(plain, display);
    return culture_detail::ToUtf8(display);
}

std::string CultureInfo::TwoLetterIsoLanguageName() const
{
    return data->invariant ? "iv" : data->locale.getLanguage();
}

std::string CultureInfo::RegionCode() const
{
    if (data->invariant) return "";
    if (data->locale.getCountry()[0] != '\0') return data->locale.getCountry();
    // A neutral culture gets its region from ICU's likely subtags: "de" is filled out with DE.
    icu::Locale likely(data->locale.getLanguage());
    UErrorCode status = U_ZERO_ERROR;
    likely.addLikelySubtags(status);
    return U_SUCCESS(status) ? likely.getCountry() : "";
}

bool CultureInfo::IsMetric() const { return data->invariant || IsMetricRegion(RegionCode()); }

bool IsMetricRegion(std::string_view regionCode)
{
    // ICU files Myanmar under the British mixed system, as it does Britain; the game counts it with the United
    // States and Liberia, as the region tables of other platforms do, and Britain as metric.
    if (regionCode == "MM") return false;
    const std::string id = "und_" + std::string(regionCode);
    UErrorCode status = U_ZERO_ERROR;
    const UMeasurementSystem system = ulocdata_getMeasurementSystem(id.c_str(), &status);
    // Only the US system counts as not metric, so a region under the British one passes. A failed
    // lookup also counts as metric.
    return U_FAILURE(status) || system != UMS_US;
}

std::string CultureInfo::FormatDateTime(std::int64_t ticks) const
{
    const std::unique_ptr<icu::SimpleDateFormat> format = DateFormatter(*data);
    if (!format) return {};
    // ICU dates are milliseconds since 1970, while ticks count 100 ns from year 1.
    const std::int64_t milliseconds = (ticks - kUnixEpochTicks) / kTicksPerMillisecond;
    icu::UnicodeString text;
    format->format(static_cast<UDate>(milliseconds), text);
    return culture_detail::ToUtf8(PlainSpaces(text));
}

DateTimeParse CultureInfo::ParseDateTime(std::string_view text) const
{
    const std::unique_ptr<icu::SimpleDateFormat> format = DateFormatter(*data);
    if (!format) return {std::nullopt, "no date format for culture '" + data->name + "'"};
    const icu::StringPiece utf8(text.data(), static_cast<int32_t>(text.size()));
    const icu::UnicodeString input = PlainSpaces(icu::UnicodeString::fromUTF8(utf8));
    icu::ParsePosition position(0);
    const UDate date = format->parse(input, position);
    // Parsing may stop early without an error, so the position must also reach the end; otherwise
    // trailing text after a good date would be accepted.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return {std::nullopt, "'" + std::string(text) + "' is not a date and time of culture '" + data->name + "'"};
    const auto ticks = static_cast<std::int64_t>(date) * kTicksPerMillisecond + kUnixEpochTicks;
    // Tick 0 is the start of year 1, and the upper bound is the last tick of 9999. Text with a
    // longer year can parse, so the range is checked separately.
    if (ticks < 0 || ticks > *FromCivil({9999, 12, 31, 23, 59, 59, kTicksPerSecond - 1}))
        return {std::nullopt, "'" + std::string(text) + "' is outside the years 1 to 9999"};
    return {ticks, {}};
}
