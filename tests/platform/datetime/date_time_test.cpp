/*
 * Checks the DateTime value type: ticks of 100 nanoseconds counted from 1 January of year 1,
 * together with a kind that says UTC, local or unspecified. Dates are built from parts, taken
 * apart again, shifted and compared, then sent through the packed binary form and several text
 * forms and back. Equality ignores the kind, so tests that care about it compare Ticks and Kind
 * separately. What needs a particular time zone is left to the tests that set one.
 */
#include <gtest/gtest.h>

#include "platform/datetime.h"

TEST(DateTime, TicksOfKnownDates)
{
    struct Case { DateTime date; std::int64_t ticks; };
    // A day has 864,000,000,000 ticks. 1 January 1970 is 719,162 days after the start, which gives
    // 621,355,968,000,000,000.
    const Case cases[] = {
        {DateTime(1, 1, 1), 0},
        {DateTime(1970, 1, 1), 621'355'968'000'000'000},
        {DateTime(2000, 1, 1), 630'822'816'000'000'000},
        {DateTime(2026, 12, 26, 8, 49, 0), 639'338'717'400'000'000},
        {DateTime(9999, 12, 31, 23, 59, 59, 999), 3'155'378'975'999'990'000},
    };
    for (const Case& c : cases) EXPECT_EQ(c.date.Ticks(), c.ticks);
    // 9,999 ticks after the last table entry, since the constructor's parts go no finer than a
    // millisecond, which is 10,000 ticks.
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3'155'378'975'999'999'999);
    EXPECT_EQ(DateTime().Ticks(), 0);
}

TEST(DateTime, CalendarPartsOfKnownDays)
{
    struct Case { int year, month, day, dayOfYear; DayOfWeek weekday; };
    // Day 60 separates the leap rules: it is 29 February in 2024 and 2000 (31 + 29), but 1 March
    // in 1900 (31 + 28 + 1), which is no leap year.
    const Case cases[] = {
        {2024, 2, 29, 60, DayOfWeek::Thursday}, {2023, 12, 31, 365, DayOfWeek::Sunday},
        {2024, 12, 31, 366, DayOfWeek::Tuesday}, {1900, 3, 1, 60, DayOfWeek::Thursday},
        {2000, 2, 29, 60, DayOfWeek::Tuesday},   {1, 1, 1, 1, DayOfWeek::Monday},
        {9999, 12, 31, 365, DayOfWeek::Friday},  {2026, 12, 26, 360, DayOfWeek::Saturday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        // Each time part has a different value, so swapped parts would be noticed, and Date() has
        // something to cut off.
        const DateTime date(c.year, c.month, c.day, 13, 14, 15, 16);
        EXPECT_EQ(date.Year(), c.year);
        EXPECT_EQ(date.Month(), c.month);
        EXPECT_EQ(date.Day(), c.day);
        EXPECT_EQ(date.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(date.DayOfWeek(), c.weekday);
        EXPECT_EQ(date.Hour(), 13);
        EXPECT_EQ(date.Minute(), 14);
        EXPECT_EQ(date.Second(), 15);
        EXPECT_EQ(date.Millisecond(), 16);
        EXPECT_EQ(date.Date(), DateTime(c.year, c.month, c.day));
        EXPECT_EQ(date.TimeOfDay(), TimeSpan(0, 13, 14, 15, 16));
    }
}

TEST(DateTime, EveryDayRoundTripsThroughItsParts)
{
    // The division drops the time of the last day and gives 3,652,058, so the loop covers every
    // day from 0001-01-01 to 9999-12-31.
    const std::int64_t lastDay = DateTime::MaxValue().Ticks() / kTicksPerDay;
    for (std::int64_t day = 0; day <= lastDay; ++day) {
        const DateTime date(day * kTicksPerDay);
        // ASSERT stops at the first bad day; an EXPECT could print millions of failures.
        ASSERT_EQ(DateTime(date.Year(), date.Month(), date.Day()).Ticks(), date.Ticks()) << "day " << day;
    }
}

TEST(DateTime, LeapYearsAndMonthLengths)
{
    struct Case { int year; bool leap; };
    // A year divisible by 100 is a leap year only if 400 divides it too: 1900 and 2100 are not,
    // 2000 and 400 are.
    const Case cases[] = {{1900, false}, {2000, true}, {2023, false}, {2024, true}, {2100, false}, {4, true},
                          {1, false}, {400, true}};
    for (const Case& c : cases) EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    // A month outside 1 to 12 gives 0 days instead of reading past a table.
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTime, InvalidPartsGiveMinValue)
{
    // One part is out of range in each entry, including 29 February in a common year, hour 24 and
    // millisecond 1000. The constructor reports nothing, so a caller cannot tell such a date from
    // a real 0001-01-01.
    const DateTime invalid[] = {DateTime(2023, 2, 29), DateTime(2023, 13, 1), DateTime(0, 1, 1),
                                DateTime(2023, 1, 1, 24, 0, 0), DateTime(2023, 1, 1, 0, 60, 0),
                                DateTime(2023, 1, 1, 0, 0, 0, 1000), DateTime(10000, 1, 1)};
    for (const DateTime& date : invalid) EXPECT_EQ(date.Ticks(), 0);
    // Only the ticks fall back to the minimum; the kind that was asked for stays.
    EXPECT_EQ(DateTime(2023, 2, 30, DateTimeKind::Utc).Kind(), DateTimeKind::Utc);
}

TEST(DateTime, ArithmeticAndComparison)
{
    const DateTime newYearsEve(2023, 12, 31, 23, 59, 59, DateTimeKind::Utc);
    EXPECT_EQ(newYearsEve.AddSeconds(1.0), DateTime(2024, 1, 1));
    EXPECT_EQ(newYearsEve.AddSeconds(1.0).Kind(), DateTimeKind::Utc);   // the kind is kept
    // 1.5 days are 36 hours: 23:59:59 on 31 December becomes 11:59:59 on 2 January.
    EXPECT_EQ(newYearsEve.AddDays(1.5), DateTime(2024, 1, 2, 11, 59, 59));
    EXPECT_EQ(newYearsEve.AddHours(-24.0).AddMinutes(0.5), DateTime(2023, 12, 30, 23, 59, 59).AddSeconds(30.0));
    // A millisecond is 10,000 ticks, so 0.00004 is 0.4 tick and rounds to none, while 0.00006 in
    // the next check is 0.6 and rounds to one.
    EXPECT_EQ(DateTime(2024, 1, 1).AddMilliseconds(0.00004).Ticks(), DateTime(2024, 1, 1).Ticks());
    EXPECT_EQ(DateTime(2024, 1, 1).AddMilliseconds(0.00006).Ticks(), DateTime(2024, 1, 1).Ticks() + 1);
    // A day that the target month lacks becomes that month's last day: 31 January plus one month
    // is 29 February 2024. The same holds for 13 months ahead, one month back and a leap day moved
    // by a year.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(13), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 5, 6) - DateTime(2024, 5, 5, 12, 0, 0), TimeSpan(12, 0, 0));
    // With four arguments TimeSpan starts with days, with three it starts with hours.
    EXPECT_EQ(DateTime(2024, 5, 6) - TimeSpan(1, 0, 0, 0), DateTime(2024, 5, 5));
    EXPECT_EQ(DateTime(2024, 5, 6) + TimeSpan(0, 30, 0), DateTime(2024, 5, 6, 0, 30, 0));
    // Past the ends of the calendar the result stops there instead of wrapping.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1.0), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1.0), DateTime::MinValue());
    // June of year 10000 does not exist, so the result is the very last tick, not a date in June
    // 9999.
    EXPECT_EQ(DateTime(9999, 6, 1).AddMonths(12), DateTime::MaxValue());
    // Taking away the most negative span moves forward, far past the calendar, so it stops at the
    // upper end.
    EXPECT_EQ(DateTime::MinValue() - TimeSpan::MinValue(), DateTime::MaxValue());
    // Comparison looks at the ticks only.
    EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Utc), DateTime(2024, 1, 1, DateTimeKind::Local));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
    // SpecifyKind only relabels the value; no hours are added or removed.
    EXPECT_EQ(DateTime::SpecifyKind(newYearsEve, DateTimeKind::Local).Kind(), DateTimeKind::Local);
}

TEST(DateTime, BinaryFormPacksTheKindInTheTopBits)
{
    const DateTime unspecified(2026, 12, 26, 8, 49, 0);
    const DateTime utc(2026, 12, 26, 8, 49, 0, DateTimeKind::Utc);
    // Unspecified leaves both top bits clear, so the packed number is the tick count itself.
    EXPECT_EQ(unspecified.ToBinary(), 639'338'717'400'000'000);
    EXPECT_EQ(utc.ToBinary(), 5'251'024'735'827'387'904);   // bit 62 set
    // Local dates are missing on purpose: their packed form depends on the zone the test runs in.
    for (const DateTime& date : {unspecified, utc, DateTime::MaxValue(), DateTime::MinValue()}) {
        const DateTime back = DateTime::FromBinary(date.ToBinary());
        EXPECT_EQ(back.Ticks(), date.Ticks());
        EXPECT_EQ(back.Kind(), date.Kind());
    }
    // One tick more than MaxValue. TryFromBinary refuses it and leaves its output alone, while
    // FromBinary, which has no way to report failure, stops at the maximum.
    const std::int64_t pastTheEnd = 3'155'378'976'000'000'000;
    DateTime untouched(2024, 1, 1);
    EXPECT_FALSE(DateTime::TryFromBinary(pastTheEnd, untouched));
    EXPECT_EQ(untouched, DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime::FromBinary(pastTheEnd), DateTime::MaxValue());
}

TEST(DateTime, IsoTextRoundTripsUtcAndUnspecified)
{
    const DateTime utc(2026, 12, 26, 8, 49, 0, DateTimeKind::Utc);
    // The seven decimals hold one digit per tick, so no precision is lost on the way through text.
    EXPECT_EQ(utc.ToIsoString(), "2026-12-26T08:49:00.0000000Z");
    const DateTime unspecified = DateTime(2026, 1, 2, 3, 4, 5).AddTicks(1234567);
    EXPECT_EQ(unspecified.ToIsoString(), "2026-01-02T03:04:05.1234567");
    // The kind travels in the suffix: Z comes back as Utc, no suffix as Unspecified.
    for (const DateTime& date : {utc, unspecified, DateTime::MinValue(), DateTime::MaxValue()}) {
        DateTime back;
        ASSERT_TRUE(DateTime::TryParseIso(date.ToIsoString(), back)) << date.ToIsoString();
        EXPECT_EQ(back.Ticks(), date.Ticks());
        EXPECT_EQ(back.Kind(), date.Kind());
    }
}

TEST(DateTime, IsoParseVariantsAndRejects)
{
    struct Case { const char* text; bool ok; std::int64_t ticks; DateTimeKind kind; };
    const std::int64_t day = DateTime(2026, 12, 26).Ticks();
    // A fraction counts in ticks: .5 is 5,000,000, and .123456789 is cut to 1,234,567. Among the
    // rejects, a T must be followed by a time, an offset of 99 hours is out of range, and midnight
    // of the first day at +01:00 would be an hour before the calendar starts in UTC.
    const Case cases[] = {
        {"2026-12-26", true, day, DateTimeKind::Unspecified},
        {" 2026-12-26T08:49 ", true, day + 8 * kTicksPerHour + 49 * kTicksPerMinute, DateTimeKind::Unspecified},
        {"2026-12-26 08:49:00.5Z", true, day + 8 * kTicksPerHour + 49 * kTicksPerMinute + 5'000'000,
         DateTimeKind::Utc},
        {"2026-12-26T00:00:00.123456789Z", true, day + 1'234'567, DateTimeKind::Utc},   // extra digits dropped
        {"2026-13-01", false, 0, {}}, {"2026-12-26T25:00", false, 0, {}}, {"26/12/2026", false, 0, {}},
        {"2026-12-26T08:49:00Zjunk", false, 0, {}}, {"", false, 0, {}}, {"2026-12-26T", false, 0, {}},
        {"2026-12-26T08:49+99:00", false, 0, {}}, {"0001-01-01T00:00:00+01:00", false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 77 ticks is a value no case expects, so it shows whether a failed parse touched its
        // output.
        DateTime parsed(77);
        EXPECT_EQ(DateTime::TryParseIso(c.text, parsed), c.ok);
        if (!c.ok) {
            EXPECT_EQ(parsed.Ticks(), 77);
            continue;
        }
        EXPECT_EQ(parsed.Ticks(), c.ticks);
        EXPECT_EQ(parsed.Kind(), c.kind);
    }
}

TEST(DateTime, HttpDateHeaderParsesAsUtc)
{
    const char* header = "Sat, 26 Dec 2026 08:49:00 GMT";
    // GMT stands in quotes so that its letters are matched as they are and not read as pattern
    // letters such as M.
    const char* pattern = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParseExact(header, pattern, parsed));
    EXPECT_EQ(parsed.Ticks(), DateTime(2026, 12, 26, 8, 49, 0).Ticks());
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(parsed.Format(pattern), header);

    struct Case { const char* text; bool ok; };
    const Case cases[] = {
        {"sat, 26 dec 2026 08:49:00 GMT", true},    // names in any case
        {"Fri, 26 Dec 2026 08:49:00 GMT", false},   // the day name must fit the date
        {"Sat, 26 Dec 2026 08:49:00 UTC", false},
        {"Sat, 6 Dec 2026 08:49:00 GMT", false},    // dd needs two digits
        {"Sat, 26 Dec 2026 08:49:00 GMT ", false},  // every character must be used
        {"Sat, 31 Feb 2026 08:49:00 GMT", false},
        {"Sat, 26 Dez 2026 08:49:00 GMT", false},
    };
    for (const Case& c : cases) {
        DateTime result;
        EXPECT_EQ(DateTime::TryParseExact(c.text, pattern, result), c.ok) << c.text;
    }
}

TEST(DateTime, InvariantText)
{
    const DateTime date(2026, 12, 26, 8, 49, 0);
    EXPECT_EQ(date.ToInvariantString(), "12/26/2026 08:49:00");
    struct Case { const char* text; bool ok; DateTime expected; };
    // The month comes first, so 13/1/2026 is refused rather than read as 13 January. 12:04 AM is
    // hour 0 and 3 PM is hour 15. Parsing is looser than writing: single digits, a missing time
    // and AM or PM are accepted.
    const Case cases[] = {
        {"12/26/2026 08:49:00", true, date},
        {"1/2/2026 3:04:05 PM", true, DateTime(2026, 1, 2, 15, 4, 5)},
        {"1/2/2026 12:04 AM", true, DateTime(2026, 1, 2, 0, 4, 0)},
        {"1/2/2026", true, DateTime(2026, 1, 2)},
        {"13/1/2026", false, {}}, {"12/26/2026 08:49:00 XM", false, {}}, {"2026-12-26", false, {}},
    };
    for (const Case& c : cases) {
        DateTime parsed;
        EXPECT_EQ(DateTime::TryParseInvariant(c.text, parsed), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(parsed.Ticks(), c.expected.Ticks()) << c.text;
        EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified);
    }
}

TEST(DateTime, PatternsWithCultureNamesAndSeparators)
{
    // The culture layer passes its own names and separators; ':' and '/' in a pattern stand for them.
    DateTimeNames german = DateTimeNames::Invariant();
    // The arrays count from 0: index 11 is December, and for days 6 is Saturday, with Sunday at 0.
    // Names not replaced here stay invariant.
    german.abbreviatedMonthNames[11] = "Dez.";
    german.monthNames[11] = "Dezember";
    german.dayNames[6] = "Samstag";
    german.dateSeparator = ".";
    const DateTime date(2026, 12, 26, 8, 49, 5);
    EXPECT_EQ(date.Format("dd/MM/yyyy HH:mm:ss", german), "26.12.2026 08:49:05");
    EXPECT_EQ(date.Format("dddd, d. MMMM yyyy", german), "Samstag, 26. Dezember 2026");
    DateTime parsed;
    // Parsing needs the same names object as formatting, since the separators and month names come
    // from it.
    ASSERT_TRUE(DateTime::TryParseWithFormat("26.12.2026 08:49:05", "dd/MM/yyyy HH:mm:ss", parsed, german));
    EXPECT_EQ(parsed, date);
    ASSERT_TRUE(DateTime::TryParseWithFormat("Samstag, 26. Dezember 2026", "dddd, d. MMMM yyyy", parsed, german));
    // The pattern has no time, so the parsed value is midnight.
    EXPECT_EQ(parsed, date.Date());
    // The slash in the pattern now means a dot, so a real slash in the text does not match.
    EXPECT_FALSE(DateTime::TryParseWithFormat("26/12/2026 08:49:05", "dd/MM/yyyy HH:mm:ss", parsed, german));

    struct Case { const char* format; const char* text; };
    const DateTime afternoon = DateTime(2026, 3, 4, 15, 6, 7).AddTicks(1'230'000);
    // A lone letter needs the percent sign to count as a custom pattern, a backslash or quotes
    // turn letters into plain text, and a single t gives just the first letter of PM. With
    // 1,230,000 ticks the fraction is .1230000; f keeps a fixed number of digits, while F drops
    // the trailing zeros.
    const Case cases[] = {
        {"h:mm tt", "3:06 PM"}, {"hh t", "03 P"}, {"yy-M-d", "26-3-4"}, {"ss.fff", "07.123"},
        {"ss.FFFFFFF", "07.123"}, {"%d", "4"}, {"\\d d", "d 4"}, {"'yyyy' \"MM\"", "yyyy MM"},
        {"MMM ddd", "Mar Wed"},
    };
    for (const Case& c : cases) EXPECT_EQ(afternoon.Format(c.format), c.text) << c.format;
    EXPECT_EQ(DateTime(2026, 3, 4, 15, 6, 7).Format("ss.FFF"), "07");   // nothing left: the dot goes too
    // Two-digit years split between 49 and 50: 49 is read as 2049, and 50 in the next case as
    // 1950.
    ASSERT_TRUE(DateTime::TryParseWithFormat("49-1-2 1:02:03.5 AM", "yy-M-d h:mm:ss.F tt", parsed));
    EXPECT_EQ(parsed, DateTime(2049, 1, 2, 1, 2, 3, 500));
    ASSERT_TRUE(DateTime::TryParseWithFormat("50 12 PM", "yy h tt", parsed));
    // Month and day are absent from the text and default to 1; 12 PM is noon, not hour 24.
    EXPECT_EQ(parsed, DateTime(1950, 1, 1, 12, 0, 0));
    EXPECT_FALSE(DateTime::TryParseWithFormat("2026", "'yyyy", parsed));   // unterminated quote
    // The 12-hour letter h takes no hour above 12.
    EXPECT_FALSE(DateTime::TryParseWithFormat("13 PM", "h tt", parsed));
}
