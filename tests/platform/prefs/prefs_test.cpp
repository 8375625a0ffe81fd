/*
 * Tests a store of typed values kept in a JSON file: what it returns at once, what survives
 * closing and reopening, and what it does with damaged files and entries. Most tests write through
 * one store, let its destructor save, and open another on the same path, so the inner blocks
 * matter: they end the first store before the second one reads. Each test gets its own temporary
 * folder and a logger whose recent entries it can search.
 */
#include "platform/prefs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log.h"
#include "platform/support/temp_folder.h"

namespace {
std::size_t CorruptCopies(const std::string& folder)
{
    const std::vector<std::string> files = Files::ListFiles(folder).value;
    return static_cast<std::size_t>(std::count_if(files.begin(), files.end(), [](const std::string& file) {
        return file.find(".corrupt-") != std::string::npos;
    }));
}

// Where the log says the damaged file went.
std::string KeptAs(const Logger& log)
{
    // This text has to match the wording of the log message. If that changes, the function finds
    // nothing and returns an empty path.
    constexpr std::string_view kMarker = "the file is kept as '";
    for (const LogEntry& entry : log.Recent()) {
        const std::size_t at = entry.message.find(kMarker);
        if (at == std::string::npos) continue;
        const std::size_t start = at + kMarker.size();
        return entry.message.substr(start, entry.message.find('\'', start) - start);
    }
    return {};
}

struct PrefsFixture : testing::Test {
    PrefsFixture() { log.SetHandler(nullptr); }
    // Must stay above the path, which is built from it: members are initialised in the order they
    // are declared.
    TempFolder temp;
    std::string path = temp / "prefs.json";
    Logger log;
};
}  // namespace

TEST_F(PrefsFixture, ValuesAreVisibleAtOnceAndSurviveARestart)
{
    {
        Prefs prefs(path, log);
        prefs.SetInt("graphic_profile", 2);
        prefs.SetFloat("Benchmark_CPU", 0.1f);
        prefs.SetString("NewItemsConfig", "{\"a\":[1]}\n\"quoted\"");
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
        EXPECT_EQ(prefs.GetInt("graphic_profile"), 2);
        EXPECT_FALSE(prefs.HasKey("gone"));
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("after_save", 5);   // saved by the destructor
    }
    Prefs reopened(path, log);
    EXPECT_EQ(reopened.GetInt("graphic_profile"), 2);
    // 0.1 has no exact binary form, so a value written with too few digits would come back
    // different and fail this exact comparison.
    EXPECT_EQ(reopened.GetFloat("Benchmark_CPU"), 0.1f) << "floats keep every bit";
    EXPECT_EQ(reopened.GetString("NewItemsConfig"), "{\"a\":[1]}\n\"quoted\"");
    EXPECT_EQ(reopened.GetInt("after_save"), 5);
    EXPECT_FALSE(reopened.HasKey("gone"));
    // Normal use, including opening a path with no file yet, must leave no log entry.
    EXPECT_TRUE(log.Recent().empty());
}

TEST_F(PrefsFixture, DefaultsForMissingKeysAndForKeysOfAnotherType)
{
    Prefs prefs(path, log);
    prefs.SetString("text", "x");
    EXPECT_EQ(prefs.GetInt("missing", 7), 7);
    EXPECT_EQ(prefs.GetInt("text", 7), 7);
    EXPECT_EQ(prefs.GetFloat("text", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("missing", "d"), "d");
    prefs.SetInt("text", 3);   // a set replaces the type as well
    EXPECT_EQ(prefs.GetInt("text"), 3);
    EXPECT_EQ(prefs.GetString("text", "d"), "d");
}

TEST_F(PrefsFixture, DeleteAllEmptiesTheFileToo)
{
    {
        Prefs prefs(path, log);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
    }
    {
        Prefs prefs(path, log);
        // Works on values read from disk, not on ones set in this store, and the destructor then
        // has to write out the emptiness.
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("a"));
    }
    EXPECT_FALSE(Prefs(path, log).HasKey("b"));
}

TEST_F(PrefsFixture, ATornFileReadsAsEmptyIsLoggedAndKeptAside)
{
    {
        Prefs prefs(path, log);
        for (int i = 0; i < 20; ++i) prefs.SetInt("key" + std::to_string(i), i);
    }
    const std::string whole = *Files::ReadAllText(path).value;
    std::size_t damaged = 0;
    // The cuts leave an empty file, a single character, half of the text, and all but the last two
    // characters, so even a nearly whole file must be rejected.
    for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, whole.size() / 2, whole.size() - 2}) {
        SCOPED_TRACE(cut);
        ASSERT_TRUE(Files::WriteAllText(path, whole.substr(0, cut)));
        // A new logger for each cut makes sure the path found below belongs to this round's damage
        // and not to an earlier one.
        Logger cutLog;
        cutLog.SetHandler(nullptr);
        {
            Prefs prefs(path, cutLog);
            EXPECT_FALSE(prefs.HasKey("key0"));
            EXPECT_TRUE(cutLog.Contains("unreadable"));
            // The copies pile up over the rounds, 1, then 2 and so on, until the limit on kept
            // copies holds the number down.
            EXPECT_EQ(CorruptCopies(temp.path()), std::min(++damaged, Files::kCorruptCopiesKept));
            EXPECT_EQ(Files::ReadAllText(KeptAs(cutLog)).value, whole.substr(0, cut));
            // Gives the destructor something to save, so a readable file replaces the damaged one
            // before the store is opened again.
            prefs.SetInt("fresh", 1);
        }
        EXPECT_EQ(Prefs(path, cutLog).GetInt("fresh"), 1) << "the store works on after the damage";
    }
}

TEST_F(PrefsFixture, ATemporaryFileLeftByACrashIsIgnored)
{
    {
        Prefs prefs(path, log);
        prefs.SetInt("kept", 1);
    }
    // Imitates a save broken off midway: the temporary file is cut short while the real one is
    // whole. The next save must get past the leftover and leave none behind.
    ASSERT_TRUE(Files::WriteAllText(path + ".tmp", "{\"kept\": {\"type\": \"int\", \"va"));
    Prefs prefs(path, log);
    EXPECT_EQ(prefs.GetInt("kept"), 1);
    prefs.SetInt("kept", 2);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Prefs(path, log).GetInt("kept"), 2);
    EXPECT_FALSE(Files::Exists(path + ".tmp"));
}

TEST_F(PrefsFixture, MalformedEntriesAreDroppedOneByOne)
{
    // Three ways for an entry to be wrong: a value that does not fit its type, a number beyond the
    // 32-bit limit of 2147483647, and an entry that is no object. None of them may take the good
    // entry down with it.
    ASSERT_TRUE(Files::WriteAllText(path, R"({"good": {"type": "int", "value": 4}, "bad": {"type": "int",
        "value": "x"}, "huge": {"type": "int", "value": 99999999999}, "odd": 5})"));
    Prefs prefs(path, log);
    EXPECT_EQ(prefs.GetInt("good"), 4);
    EXPECT_FALSE(prefs.HasKey("bad"));
    EXPECT_FALSE(prefs.HasKey("huge"));
    EXPECT_FALSE(prefs.HasKey("odd"));
    EXPECT_TRUE(log.Contains("'bad'"));
}

TEST_F(PrefsFixture, ASaveThatCannotWriteIsAnErrorAndKeepsTheValues)
{
    // The folder does not exist, so opening must still give a usable store and the failure must
    // show in the result of the save.
    Prefs prefs(temp / "missing-folder/prefs.json", log);
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("a"), 1);
}
