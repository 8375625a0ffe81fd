// The log file takes plain lines: the console's rich-text tags are dropped, other angle brackets kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace {
TEST(Log, PlainTextDropsTheConsolesTagsOnly)
{
    // Each message stands beside its expected plain form. A known tag goes, but "List<int>" stays
    // because it is not one, and "<color=red" stays because it is never closed.
    const struct {
        const char* message;
        const char* plain;
    } cases[] = {
        {"<color=purple>#MS#</color> Adding megaskin", "#MS# Adding megaskin"},
        {"<b>bold</b> and <size=20>big</size>", "bold and big"},
        {"speed < 10 and > 2", "speed < 10 and > 2"},
        {"List<int> stays", "List<int> stays"},
        {"unclosed <color=red", "unclosed <color=red"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainLogText(c.message), c.plain) << c.message;
}

TEST(Log, TheFileGetsTheLineWithoutMarkUp)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "torvane_log_test.txt";
    // Clears what an earlier run may have left, since the comparison covers the whole file.
    std::filesystem::remove(file);
    {
        // The inner scope ends the handler's life before the file is read.
        StreamLogHandler handler(file.string(), false);
        handler.LogFormat(LogType::Log, "", "[Log] <color=purple>#MS#</color> Adding megaskin to queue");
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The handler adds the line break; the message has none.
    EXPECT_EQ(text.str(), "[Log] #MS# Adding megaskin to queue\n");
    std::filesystem::remove(file);
}
}  // namespace
