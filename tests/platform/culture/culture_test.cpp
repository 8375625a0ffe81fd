/*
 * Checks how cultures are looked up by name and how they write and read date-times. Most tests are
 * tables: a culture is loaded through the Culture helper, asked for its names or for formatted
 * text, and compared with fixed strings. Date-time text is also parsed again and must give back
 * the same ticks. The last test covers the settings object that holds the current culture.
 */
#include "platform/culture.h"

#include <gtest/gtest.h>

#include "platform/utc_clock.h"

namespace {
// An unknown name fails the test with the loader's error, then the invariant culture stands in so
// that the remaining checks can still run.
CultureInfo Culture(std::string_view name)
{
    CultureLoad load = CultureInfo::FromName(name);
    EXPECT_TRUE(load.value) << name << ": " << load.error;
    return load.value.value_or(CultureInfo::Invariant());
}
}  // namespace

TEST(CultureInfo, NamesLanguageAndRegion)
{
    struct Case { std::string_view name, canonical, english, native, language, region; bool metric; };
    // "en_gb" shows that an underscore and lower case are accepted and normalised to en-GB. "es"
    // names no region, yet reports ES. The empty name selects the invariant culture, which has
    // language "iv", no region and metric units.
    const Case cases[] = {
        {"en-US", "en-US", "English (United States)", "English (United States)", "en", "US", false},
        {"de-DE", "de-DE", "German (Germany)", "Deutsch (Deutschland)", "de", "DE", true},
        {"en_gb", "en-GB", "English (United Kingdom)", "English (United Kingdom)", "en", "GB", true},
        {"es", "es", "Spanish", "espa\xC3\xB1ol", "es", "ES", true},
        {"", "", "Invariant Language (Invariant Country)", "Invariant Language (Invariant Country)", "iv", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CultureInfo culture = Culture(c.name);
        EXPECT_EQ(culture.name(), c.canonical);
        EXPECT_EQ(culture.EnglishName(), c.english);
        EXPECT_EQ(culture.NativeName(), c.native);
        EXPECT_EQ(culture.TwoLetterIsoLanguageName(), c.language);
        EXPECT_EQ(culture.RegionCode(), c.region);
        EXPECT_EQ(culture.IsMetric(), c.metric);
    }
    EXPECT_TRUE(CultureInfo::Invariant().isInvariant());
}

TEST(CultureInfo, UnknownCulturesAreErrors)
{
    // The names fail in different ways: "en-ZZ" has the right shape but no known region, "en-"
    // stops after the separator, "en-US-x" has a part too many.
    for (const std::string_view name : {"xx-YY", "en-ZZ", "english", "e", "en-", "en-US-x", "12-34"}) {
        const CultureLoad load = CultureInfo::FromName(name);
        EXPECT_FALSE(load.value) << name;
        EXPECT_NE(load.error.find("unknown culture"), std::string::npos) << name;
    }
}

TEST(IsMetricRegion, OnlyTheUnitedStatesLiberiaAndMyanmarAreNot)
{
    for (const char* region : {"US", "LR", "MM"}) EXPECT_FALSE(IsMetricRegion(region)) << region;
    for (const char* region : {"GB", "DE", "FR", "CA", "JP", "BR"}) EXPECT_TRUE(IsMetricRegion(region)) << region;
}

TEST(CultureInfo, DateTimeTextInTheCulturesDefaultFormReadsBack)
{
    const std::int64_t afternoon = *FromCivil({2024, 1, 2, 15, 4, 5, 0});
    struct Case { std::string_view culture; std::int64_t ticks; std::string_view text; };
    // Ticks count from 1 January of year 1, so 100 seconds give 12:01:40 AM, with hour 0 written
    // as 12. 10 October 1582 lies among the days skipped when the Gregorian calendar was
    // introduced; it must still format as an ordinary day.
    const Case cases[] = {
        {"en-US", afternoon, "1/2/2024 3:04:05 PM"},
        {"de-DE", afternoon, "02.01.2024 15:04:05"},
        {"", afternoon, "01/02/2024 15:04:05"},
        {"en-US", 0, "1/1/0001 12:00:00 AM"},                       // the minimum date-time
        {"en-US", 100 * kTicksPerSecond, "1/1/0001 12:01:40 AM"},
        {"de-DE", *FromCivil({1582, 10, 10, 0, 0, 0, 0}), "10.10.1582 00:00:00"},   // no calendar switch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CultureInfo culture = Culture(c.culture);
        EXPECT_EQ(culture.FormatDateTime(c.ticks), c.text);
        // Reading back can be exact because the cases are whole seconds; the text carries no
        // fraction.
        const DateTimeParse parsed = culture.ParseDateTime(c.text);
        ASSERT_TRUE(parsed.ticks) << parsed.error;
        EXPECT_EQ(*parsed.ticks, c.ticks);
    }
}

TEST(CultureInfo, DateTimeTextThatDoesNotFitIsAnError)
{
    const CultureInfo us = Culture("en-US");
    // Besides empty and meaningless text: month 13 with day 45, text left over after a complete
    // date-time, and a date without its time.
    const std::string_view bad[] = {"", "garbage", "13/45/2024 3:04:05 PM", "1/2/2024 3:04:05 PM extra", "1/2/2024"};
    for (const std::string_view text : bad) {
        const DateTimeParse parsed = us.ParseDateTime(text);
        EXPECT_FALSE(parsed.ticks) << text;
        EXPECT_FALSE(parsed.error.empty()) << text;
    }
    EXPECT_FALSE(Culture("de-DE").ParseDateTime("1/2/2024 3:04:05 PM").ticks) << "another culture's form";
}

TEST(CultureSettings, HoldsTheCurrentCulture)
{
    CultureSettings settings;
    EXPECT_TRUE(settings.current().isInvariant());
    settings.SetCurrent(Culture("de-DE"));
    EXPECT_EQ(settings.current().name(), "de-DE");
    // Goes through the stored culture to show that its number separators came along, not just its
    // name.
    EXPECT_EQ(settings.current().Format(1234567, "N0"), "1.234.567");
}
