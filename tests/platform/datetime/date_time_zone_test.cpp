// Local time in a fixed zone: TZ is set for each test and put back afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/datetime.h"

namespace {

// Switches the time zone of the whole process for the lifetime of the object and then restores it.
// Scopes may be nested, as they are undone in reverse order. TZ is shared by all threads, so
// nothing else should be working with local time meanwhile.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone)
    {
        const char* previous = std::getenv("TZ");
        // Remembered apart from the text, because an unset TZ and an empty one do not mean the
        // same to the C library.
        hadZone = previous != nullptr;
        // Copied at once, since the setenv below may invalidate the pointer from getenv.
        if (hadZone) saved = previous;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value now.
        tzset();
    }
    ~ZoneScope()
    {
        if (hadZone) setenv("TZ", saved.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    bool hadZone = false;
    std::string saved;
};

class BerlinTime : public testing::Test {
private:
    // As a fixture member it is set up before each test body and restored after it, even when an
    // ASSERT leaves the body early.
    ZoneScope zone{"Europe/Berlin"};
};

}   // namespace

TEST_F(BerlinTime, UtcToLocalFollowsSummerAndWinterTime)
{
    struct Case { DateTime utc; DateTime local; };
    // Berlin is one hour ahead of UTC in winter and two in summer. The change comes at 01:00 UTC
    // on 29 March 2026, so one second of UTC moves local time from 01:59:59 to 03:00:00.
    const Case cases[] = {
        {DateTime(2026, 12, 26, 8, 49, 0, DateTimeKind::Utc), DateTime(2026, 12, 26, 9, 49, 0)},
        {DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind::Utc), DateTime(2026, 7, 1, 14, 0, 0)},
        {DateTime(2026, 3, 29, 0, 59, 59, DateTimeKind::Utc), DateTime(2026, 3, 29, 1, 59, 59)},   // before the change
        {DateTime(2026, 3, 29, 1, 0, 0, DateTimeKind::Utc), DateTime(2026, 3, 29, 3, 0, 0)},      // after it
        {DateTime(2026, 12, 31, 23, 30, 0, DateTimeKind::Utc), DateTime(2027, 1, 1, 0, 30, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc.ToIsoString());
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local.Ticks(), c.local.Ticks());
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        const DateTime back = local.ToUniversalTime();
        EXPECT_EQ(back.Ticks(), c.utc.Ticks());
        EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    }
}

TEST_F(BerlinTime, SkippedAndRepeatedLocalTimesUseStandardTime)
{
    // 02:30 on 29 March never happens (clocks jump 02:00 -> 03:00); 02:30 on 25 October happens twice.
    EXPECT_EQ(DateTime(2026, 3, 29, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2026, 3, 29, 1, 30, 0));
    // Standard time takes off one hour, giving 01:30 UTC; the earlier, summer-time 02:30 would
    // have been 00:30 UTC.
    EXPECT_EQ(DateTime(2026, 10, 25, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2026, 10, 25, 1, 30, 0));
    EXPECT_EQ(DateTime(2026, 10, 25, 3, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2026, 10, 25, 2, 30, 0));
}

TEST_F(BerlinTime, UnspecifiedCountsAsUtcGoingLocalAndLocalGoingUtc)
{
    const DateTime unspecified(2026, 12, 26, 8, 0, 0);
    EXPECT_EQ(unspecified.ToLocalTime(), DateTime(2026, 12, 26, 9, 0, 0));
    // The same 08:00 shifts either way, to 09:00 above and to 07:00 here, so converting an
    // unspecified date depends on the direction asked for.
    EXPECT_EQ(unspecified.ToUniversalTime(), DateTime(2026, 12, 26, 7, 0, 0));
    const DateTime alreadyLocal(2026, 12, 26, 8, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(alreadyLocal.ToLocalTime(), alreadyLocal);
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());   // stops at the end of the calendar
}

TEST_F(BerlinTime, NowIsLocalAndOffsetFromUtcNow)
{
    const TimeSpan offset = DateTime::UtcOffset();
    // Which of the two offsets applies depends on the day the test is run.
    EXPECT_TRUE(offset == TimeSpan(1, 0, 0) || offset == TimeSpan(2, 0, 0)) << offset.ToString();
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::Now();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // The two clocks are read one after the other, so a small remainder is normal; the next check
    // allows less than five seconds.
    const TimeSpan difference = local - utc - offset;
    EXPECT_LT(difference.Duration(), TimeSpan(0, 0, 5));
    EXPECT_EQ(DateTime::Today(), local.Date());
}

TEST_F(BerlinTime, LocalBinaryFormStoresUtcTicks)
{
    const DateTime local(2026, 12, 26, 9, 49, 0, DateTimeKind::Local);
    const std::int64_t packed = local.ToBinary();
    EXPECT_LT(packed, 0);   // top bit set
    // The mask removes the two kind bits and leaves the ticks, which are those of 08:49 UTC and
    // not of the local 09:49.
    EXPECT_EQ(static_cast<std::uint64_t>(packed) & 0x3FFF'FFFF'FFFF'FFFFull,
              static_cast<std::uint64_t>(DateTime(2026, 12, 26, 8, 49, 0).Ticks()));
    // Only bit 63 is set, which makes the number -2^63 plus 639,338,717,400,000,000.
    EXPECT_EQ(std::to_string(packed), "-8584033319454775808");   // as stores write it
    const DateTime back = DateTime::FromBinary(packed);
    EXPECT_EQ(back.Ticks(), local.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);

    // The same packed value read on a device in another zone shows that zone's wall time.
    ZoneScope tokyo("Asia/Tokyo");
    // 08:49 UTC plus Tokyo's nine hours is 17:49. The inner scope ends first and puts Berlin back
    // before the fixture restores the original zone.
    EXPECT_EQ(DateTime::FromBinary(packed), DateTime(2026, 12, 26, 17, 49, 0));
}

TEST_F(BerlinTime, LocalIsoTextCarriesTheOffset)
{
    const DateTime winter(2026, 12, 26, 9, 49, 0, DateTimeKind::Local);
    const DateTime summer(2026, 7, 1, 14, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(winter.ToIsoString(), "2026-12-26T09:49:00.0000000+01:00");
    EXPECT_EQ(summer.ToIsoString(), "2026-07-01T14:00:00.0000000+02:00");
    for (const DateTime& date : {winter, summer}) {
        DateTime back;
        ASSERT_TRUE(DateTime::TryParseIso(date.ToIsoString(), back));
        EXPECT_EQ(back.Ticks(), date.Ticks());
        EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    }
    DateTime fromElsewhere;
    ASSERT_TRUE(DateTime::TryParseIso("2026-12-26T08:49:00+05:30", fromElsewhere));
    EXPECT_EQ(fromElsewhere, DateTime(2026, 12, 26, 4, 19, 0));   // 03:19 UTC is 04:19 here
    // The text's own +05:30 is not kept: the moment is converted to this zone and marked Local.
    EXPECT_EQ(fromElsewhere.Kind(), DateTimeKind::Local);

    DateTime http;
    ASSERT_TRUE(DateTime::TryParseExact("Sat, 26 Dec 2026 08:49:00 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'", http));
    // The header was parsed as UTC, so the conversion adds the winter hour and turns 08:49 into
    // 09:49.
    EXPECT_EQ(http.ToLocalTime(), winter);
    // The number of z letters sets the form of the offset, from +1 to +01:00; K gives a local date
    // the same full form as zzz.
    EXPECT_EQ(winter.Format("zzz z zz K"), "+01:00 +1 +01 +01:00");
}
