/*
 * Checks the static conversion and text helpers against fixed results, including factors and
 * rounding that differ from the exact arithmetic. The unit-dependent helpers ask a shared hook,
 * playerUnitSystem, which system applies, so those cases run inside a UnitScope that sets the hook
 * and clears it afterwards. The other helpers depend on their arguments alone. Tables of cases
 * carry the expected values, and a trace names the failing entry.
 */
#include "frame/Conversor.h"

#include <gtest/gtest.h>

using DAREdovu::Utils::Conversor;
using DAREdovu::Utils::UnitSystem;

namespace {
// The lambda keeps its own copy of the system. The destructor clears the shared hook and does not
// restore an earlier one, so scopes must not be nested.
struct UnitScope {
    explicit UnitScope(UnitSystem system) { Conversor::playerUnitSystem = [system] { return system; }; }
    ~UnitScope() { Conversor::playerUnitSystem = nullptr; }
};
}  // namespace

TEST(Conversor, PlainConversionsKeepTheGamesFactors)
{
    EXPECT_FLOAT_EQ(Conversor::FromMSToKmH(10.0f), 36.0f);
    EXPECT_FLOAT_EQ(Conversor::FromMSToMPH(10.0f), 22.3694f);
    EXPECT_FLOAT_EQ(Conversor::FromKMHToMs(100.0f), 28.0f);   // 0.28, not 1/3.6
    EXPECT_FLOAT_EQ(Conversor::FromMetersToFeet(100.0f), 328.084f);
    EXPECT_EQ(Conversor::FromHoursToSeg(2), 7200);
    EXPECT_EQ(Conversor::FromHoursToMin(2), 120);
    // An exact division by 3600 would give 1.0, which lies outside the four units in the last
    // place that EXPECT_FLOAT_EQ allows around this value.
    EXPECT_FLOAT_EQ(Conversor::FromSegToHours(3600.0f), 1.0000008f);
    EXPECT_FLOAT_EQ(Conversor::FromMsToSeg(1500), 1.5f);
    // The first argument is the percentage: 25 percent of 80 is 20, not 25 as a share of 80.
    EXPECT_FLOAT_EQ(Conversor::CalculatePercent(25.0f, 80.0f), 20.0f);
    EXPECT_FLOAT_EQ(Conversor::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Conversor::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);   // t is clamped
}

TEST(Conversor, DistancesSpeedsAndLabelsFollowThePlayersUnitSystem)
{
    struct Case {
        UnitSystem system;
        float distance, speed, forced, subUnit;
        const char *unit, *speedUnit, *subLabel;
    };
    const Case cases[] = {
        {UnitSystem::Metric, 1.5f, 36.0f, 0.01f, 100.0f, "KM", "KM/H", "m"},
        {UnitSystem::Imperial, 0.9320565f, 22.3694f, 0.01f, 328.084f, "MI", "MPH", "ft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.system));
        UnitScope scope(c.system);
        EXPECT_FLOAT_EQ(Conversor::FromMettersTotUnit(1500.0f, false, false), c.distance);
        // The second argument treats the value as metres per second, so 10 becomes 36 km/h or
        // 22.3694 mph.
        EXPECT_FLOAT_EQ(Conversor::FromMettersTotUnit(10.0f, true, false), c.speed);
        // The third argument overrides both the speed flag and the player's system: 10 is read as
        // metres and gives 0.01 kilometres, even under Imperial.
        EXPECT_FLOAT_EQ(Conversor::FromMettersTotUnit(10.0f, true, true), c.forced);
        EXPECT_FLOAT_EQ(Conversor::FromMettersToSubUnit(100.0f), c.subUnit);
        EXPECT_EQ(Conversor::GetDistanceUnitBySystem(), c.unit);
        EXPECT_EQ(Conversor::GetSpeedUnitBySystem(), c.speedUnit);
        EXPECT_EQ(Conversor::GetDistanceSubUnitBySystem(), c.subLabel);
    }
}

TEST(Conversor, NumbersAndCurrencyCodes)
{
    EXPECT_EQ(Conversor::GetNumericFormat(1234567), "1,234,567");
    EXPECT_EQ(Conversor::GetNumericFormat(-5000), "-5,000");
    EXPECT_EQ(Conversor::GetNumericFormat(0), "0");
    EXPECT_EQ(Conversor::GetCurrencyCodeFormat("EUR"), "€");
    EXPECT_EQ(Conversor::GetCurrencyCodeFormat("USD"), "$");
    // A code without a symbol here comes back unchanged.
    EXPECT_EQ(Conversor::GetCurrencyCodeFormat("GBP"), "GBP");
}

TEST(Conversor, TimerTexts)
{
    // The formatters share one signature, so a function pointer selects the one under test. 90000
    // s is 25 hours; dropping a whole day leaves 01:00. 3909 s is 3600 + 300 + 9, hence 01:05:09.
    struct Case { std::string (*format)(float); float seconds; const char* text; };
    const Case cases[] = {
        {&Conversor::GetTimerMinutesSecondsMilisecondsFormat, 75.25f, "1:15:250"},
        {&Conversor::GetTimerMinutesSecondsMilisecondsFormat, 5.0f, "0:05:000"},
        {&Conversor::GetTimerSecondsMilisecondsFormat, 5.7f, "06:7"},    // total rounded, tenths not
        {&Conversor::GetTimerSecondsMilisecondsFormat, 75.3f, "75:3"},
        {&Conversor::GetTimerHourMinutesFormat, 90000.0f, "01:00"},      // whole days are not shown
        {&Conversor::GetTimerHourMinutesFormat, 3900.0f, "01:05"},
        {&Conversor::GetTimerMinutesSecondsFormat, 59.9996f, "01:00"},   // rounded to the millisecond first
        {&Conversor::GetTimerHourMinutesSecondsFormat, 3909.0f, "01:05:09"},
        {&Conversor::GetTimerHourMinutesSecondsFormatVariant, 3909.0f, "01h 05m 09s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(c.format(c.seconds), c.text);
    }
}

TEST(Conversor, SplitNumbersFromStringCutsAtTheFirstNumberCharacter)
{
    // The cut comes at the first number, not at a trailing one, so "7up" leaves nothing. Text
    // without a number comes back whole.
    struct Case { const char* name; const char* prefix; };
    const Case cases[] = {{"car12", "car"}, {"car", "car"}, {"", ""}, {"7up", ""}, {"wheel½", "wheel"},
                          {"lap٣", "lap"}};   // any Unicode number counts, here an Arabic-Indic three
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Conversor::SplitNumbersFromString(c.name), c.prefix);
    }
}
