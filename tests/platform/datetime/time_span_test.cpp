/*
 * Pins how the TimeSpan value type splits, rounds, saturates, prints and parses. Expected values
 * are compared as raw ticks, as whole spans or as text; a tick is 100 ns, so 1.5 s is 15,000,000
 * ticks. Tables of cases run through one loop per test, and the default text goes through Format
 * and back through TryParse, so a change to one of them has to be matched in the other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/datetime.h"

TEST(TimeSpan, PartsCarryTheSignAndTotalsAreFractional)
{
    const TimeSpan span(1, 2, 3, 4, 567);   // 1 day 02:03:04.567
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 567);
    // 86400 + 7200 + 180 + 4 seconds, plus the 0.567 of the milliseconds part.
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93784.567);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 93784567.0);
    EXPECT_NEAR(span.TotalHours(), 26.0512686, 1e-7);
    const TimeSpan negative = TimeSpan::FromMinutes(-90.0);
    // -90 minutes splits towards zero into -1 hour and -30 minutes; a split that floored would
    // give -2 hours and +30 minutes.
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_DOUBLE_EQ(negative.TotalHours(), -1.5);
    EXPECT_EQ(TimeSpan::FromDays(1.0).Ticks(), kTicksPerDay);
    EXPECT_EQ(TimeSpan::FromHours(2.0), TimeSpan(2, 0, 0));
}

TEST(TimeSpan, FromUnitsRoundsToTheNearestTickAndSaturates)
{
    struct Case { double seconds; std::int64_t ticks; };
    // 1e-8 s is a tenth of a tick and rounds to 0, while 1.5e-7 s is one and a half ticks and
    // rounds to 2, with the sign mirrored. NaN becomes zero, and values past the 64-bit range
    // clamp to its ends instead of overflowing in the cast.
    const Case cases[] = {
        {1.5, 15'000'000}, {1e-8, 0}, {1.5e-7, 2}, {-1.5e-7, -2}, {0.1, 1'000'000},
        {std::nan(""), 0}, {1e300, INT64_MAX}, {-1e300, INT64_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).Ticks(), c.ticks) << c.seconds;
    EXPECT_EQ(TimeSpan::FromMilliseconds(2.5).Ticks(), 25'000);
}

TEST(TimeSpan, ArithmeticSaturatesAtTheEnds)
{
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
    // The negative end is one tick further from zero than the positive end, so its negation does
    // not fit in 64 bits and clamps to the maximum. Duration meets the same limit.
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue().Duration(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan(0, 0, -5).Duration(), TimeSpan(0, 0, 5));
    EXPECT_EQ(TimeSpan(0, 0, 5) - TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan(0, 1, 0) * 1.5, TimeSpan(0, 1, 30));
    EXPECT_EQ(TimeSpan(0, 3, 0) / 4.0, TimeSpan(0, 0, 45));
    EXPECT_LT(TimeSpan(0, 0, 59), TimeSpan(0, 1, 0));
}

TEST(TimeSpan, DefaultTextShowsDaysAndFractionOnlyWhenPresent)
{
    struct Case { TimeSpan span; const char* text; };
    // The last two rows differ in their final digit, 7 against 8, because of that extra tick.
    // Reading the minimum back fails if the parser builds a positive count first and negates it
    // afterwards.
    const Case cases[] = {
        {TimeSpan(), "00:00:00"},
        {TimeSpan::FromHours(36.0), "1.12:00:00"},
        {TimeSpan::FromMinutes(-90.0), "-01:30:00"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan::FromSeconds(3661.5), "01:01:01.5000000"},
        {TimeSpan::FromDays(-2.25), "-2.06:00:00"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
        EXPECT_EQ(c.span.Format("c"), c.text);
        TimeSpan parsed;
        ASSERT_TRUE(TimeSpan::TryParse(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed, c.span) << c.text;
    }
}

TEST(TimeSpan, CustomFormats)
{
    struct Case { TimeSpan span; const char* format; const char* text; };
    // "f" prints a fixed number of digits and "F" drops trailing zeros, but the separator before
    // it stays, hence "1.". The short "g" leaves out zero days and an empty fraction, where "G"
    // prints both.
    const Case cases[] = {
        {TimeSpan(25, 0, 0), "hh\\:mm\\:ss", "01:00:00"},   // hours of the day wrap at 24
        {TimeSpan(0, 5, 7), "hh\\:mm\\:ss", "00:05:07"},
        {TimeSpan::FromSeconds(75.123), "m\\:ss\\:fff", "1:15:123"},
        {TimeSpan::FromSeconds(75.123), "m:ss:fff", "1:15:123"},   // bare colons are kept as they are
        {TimeSpan::FromSeconds(75.1239), "ss\\.ff", "15.12"},       // fractions truncate
        {TimeSpan::FromMinutes(-90.0), "hh\\:mm", "01:30"},          // custom forms carry no sign
        {TimeSpan::FromMinutes(-90.0), "\\-hh\\:mm", "-01:30"},
        {TimeSpan(3, 4, 0, 0), "d\\.hh", "3.04"},
        {TimeSpan(3, 4, 0, 0), "ddd", "003"},
        {TimeSpan(0, 2, 5), "'Time: 'mm\\:ss", "Time: 02:05"},
        {TimeSpan::FromSeconds(1.5), "s\\.FFF", "1.5"},
        {TimeSpan::FromSeconds(1.0), "s\\.FFF", "1."},
        {TimeSpan::FromSeconds(3661.25), "g", "1:01:01.25"},
        {TimeSpan(1, 2, 3, 4, 0), "g", "1:2:03:04"},
        {TimeSpan(0, 2, 3, 4, 0), "G", "0:02:03:04.0000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.span.Format(c.format), c.text) << c.format;
}

TEST(TimeSpan, ParseAcceptsTheDefaultFormOnly)
{
    struct Case { const char* text; bool ok; TimeSpan span; };
    // A lone number counts days. Days followed by hours and minutes without seconds are refused,
    // as are parts out of range and an eighth fraction digit, which would be finer than a tick.
    const Case cases[] = {
        {"10:20", true, TimeSpan(10, 20, 0)},
        {"  3 ", true, TimeSpan(3, 0, 0, 0)},
        {"-0.00:00:01.5", true, -TimeSpan::FromSeconds(1.5)},
        {"25:00:00", false, {}}, {"1:60", false, {}}, {"abc", false, {}}, {"", false, {}},
        {"1.2:3", false, {}}, {"01:02:03.12345678", false, {}},
    };
    for (const Case& c : cases) {
        // The 42 ticks are a marker: a failed parse must leave the caller's value untouched.
        TimeSpan parsed(42);
        EXPECT_EQ(TimeSpan::TryParse(c.text, parsed), c.ok) << c.text;
        EXPECT_EQ(parsed, c.ok ? c.span : TimeSpan(42)) << c.text;
    }
}
