/*
 * Checks the conversions between civil dates, 64-bit tick counts and text, at the ends of the
 * range, around leap days and on malformed input.
 */
#include "platform/utc_clock.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(UtcClock, TicksCountFromYearOneAndMatchTheSystemClock)
{
    // Zero is a valid result here; a refused date is an empty optional instead.
    EXPECT_EQ(FromCivil({1, 1, 1, 0, 0, 0, 0}), 0);
    EXPECT_EQ(FromCivil({1970, 1, 1, 0, 0, 0, 0}), kUnixEpochTicks);
    EXPECT_EQ(FromCivil({9999, 12, 31, 23, 59, 59, 9'999'999}), 3'155'378'975'999'999'999);   // the largest value
    // std::time drops the fraction of a second, and a second may turn between the two reads, so
    // the clocks may differ by up to two seconds.
    const std::int64_t now = UtcTicksNow();
    const std::int64_t system = kUnixEpochTicks + static_cast<std::int64_t>(std::time(nullptr)) * kTicksPerSecond;
    EXPECT_LT(std::abs(now - system), 2 * kTicksPerSecond);
}

TEST(UtcClock, CivilPartsRoundTripAcrossLeapDaysAndCenturies)
{
    // 2000 is a leap year because 400 divides it, and 1900 is not. The 1582 date lies in the days
    // the historical calendar reform skipped, so leap rules must run unbroken through it.
    const CivilTime times[] = {{2024, 2, 29, 23, 59, 59, 1}, {2000, 2, 29, 0, 0, 0, 0}, {1900, 3, 1, 12, 0, 0, 0},
                               {1, 12, 31, 1, 2, 3, 4}, {1582, 10, 10, 0, 0, 0, 0}};
    for (const CivilTime& time : times) {
        const std::optional<std::int64_t> ticks = FromCivil(time);
        ASSERT_TRUE(ticks);
        const CivilTime back = ToCivil(*ticks);
        EXPECT_EQ(back.year, time.year);
        EXPECT_EQ(back.month, time.month);
        EXPECT_EQ(back.day, time.day);
        EXPECT_EQ(back.hour, time.hour);
        EXPECT_EQ(back.second, time.second);
        EXPECT_EQ(back.subsecondTicks, time.subsecondTicks);
    }
    EXPECT_FALSE(FromCivil({1900, 2, 29, 0, 0, 0, 0})) << "1900 is not a leap year";
    EXPECT_FALSE(FromCivil({2024, 13, 1, 0, 0, 0, 0}));
    EXPECT_FALSE(FromCivil({2024, 1, 1, 24, 0, 0, 0}));
}

TEST(UtcClock, TextForms)
{
    // 1,234,567 ticks are 0.1234567 s, printed as .123; an HTTP date has no fraction, so its
    // expected ticks end in zero.
    const std::int64_t ticks = *FromCivil({2024, 1, 2, 3, 4, 5, 1'234'567});
    EXPECT_EQ(FormatIsoUtc(ticks), "2024-01-02T03:04:05.123Z");
    EXPECT_EQ(ParseHttpDate("Tue, 02 Jan 2024 03:04:05 GMT"), *FromCivil({2024, 1, 2, 3, 4, 5, 0}));
    // Beyond the empty text, each string spoils one part: the zone, the day of the month, the
    // month name or the time separators.
    for (const char* bad : {"", "Tue, 02 Jan 2024 03:04:05 UTC", "Tue, 30 Feb 2024 03:04:05 GMT",
                            "Tue, 02 Jxn 2024 03:04:05 GMT", "Tue, 02 Jan 2024 03-04-05 GMT"})
        EXPECT_FALSE(ParseHttpDate(bad)) << bad;
}
