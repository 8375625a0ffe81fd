#include <gtest/gtest.h>

#include "platform/hash.h"

TEST(StableHash32, KnownValues)
{
    // "abc" by hand: 0x811C9DC5 ^ 0x61 = 0x811C9DA4, times 16777619 = 0xE40C292C; ^ 0x62, times the prime =
    // 0x4D2505CA (mod 2^32); ^ 0x63, times the prime = 0x1A47E90B. ASCII units fold in the same as bytes.
    struct Case { const char* text; std::uint32_t hash; };
    const Case cases[] = {
        {"", 0x811C9DC5u},
        {"a", 0xE40C292Cu},
        {"abc", 0x1A47E90Bu},
        {"Hello, World", 0x66D37C5Du},
        {"\xC3\xA9", 0x6C0B6C44u},                    // U+00E9 is one unit, not two bytes
        {"\xE6\x97\xA5\xE6\x9C\xAC", 0x5FFCBEA4u},    // two CJK units
        {"\xF0\x9F\x98\x80", 0xCB31C4B8u},            // U+1F600 as its surrogate pair
        {"\xFF" "a", 0xB0E32CEBu},                    // a bad byte counts as U+FFFD
    };
    for (const Case& c : cases) EXPECT_EQ(StableHash32(c.text), c.hash) << c.text;
    EXPECT_EQ(StableHash32(u"\U0001F600"), 0xCB31C4B8u);
    EXPECT_EQ(StableHash32(std::string_view("\xE0\x80\x80", 3)), StableHash32("\xEF\xBF\xBD"));   // overlong
    EXPECT_EQ(StableHash32(std::string_view("\xE6\x97", 2)), StableHash32("\xEF\xBF\xBD"));       // cut short
}
