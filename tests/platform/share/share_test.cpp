/*
 * Checks the local share sheet, which stores each request it is given and writes it to the log as
 * one line of quoted fields. LogLine builds that line without a logger, so the escaping of typed
 * text is tested on it directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "platform/share.h"

TEST(LocalShareSheet, KeepsTheRequestAndLogsItOnOneLineOfItsTag)
{
    Logger log;
    LocalShareSheet sheet(log);
    sheet.Share({"/d/cache/torvane_screenshot.png", "Torvane", "look at this", ""});
    ASSERT_EQ(sheet.requests().size(), 1u);
    EXPECT_EQ(sheet.requests()[0].filePath, "/d/cache/torvane_screenshot.png");
    EXPECT_EQ(sheet.requests()[0].subject, "Torvane");
    EXPECT_EQ(sheet.requests()[0].text, "look at this");
    const auto recent = log.Recent();
    ASSERT_FALSE(recent.empty());
    // The line is expected as the newest entry, and the empty title still appears as an empty pair
    // of quotes.
    EXPECT_EQ(recent.back().tag, "Share");
    EXPECT_EQ(recent.back().message,
              R"(file "/d/cache/torvane_screenshot.png" subject "Torvane" text "look at this" title "")");
}

// A typed text is the player's: it must not end the line, close the quotes early or slip in a terminal escape.
TEST(LocalShareSheet, TypedTextCannotBreakTheLineOrItsQuotes)
{
    // A newline becomes \n, while other control bytes become \x and two upper-case hex digits: a
    // tab, value 9, reads \x09. Bytes of UTF-8 text pass unchanged.
    struct Case { std::string text; std::string logged; };
    const Case cases[] = {
        {"two\nlines", R"(text "two\nlines")"},
        {"say \"hi\" \\o/", R"(text "say \"hi\" \\o/")"},
        {"bell\x07 esc\x1b[2J tab\t", R"(text "bell\x07 esc\x1B[2J tab\x09")"},
        {"caf\xC3\xA9", "text \"caf\xC3\xA9\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        const std::string line = LocalShareSheet::LogLine({"", "Torvane", c.text, ""});
        EXPECT_NE(line.find(c.logged), std::string::npos) << line;
        // The cast matters where char is signed: 0xC3 would be negative there and count as below
        // 0x20.
        for (const char ch : line) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << line;
    }
}
