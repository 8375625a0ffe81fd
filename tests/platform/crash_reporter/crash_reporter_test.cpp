/*
 * Drives the crash reporter through a temporary folder and judges it by the JSON lines it leaves
 * in crash_reports.jsonl. Calls go in through a reporter, and the Lines helper reads the file back
 * and parses it, so the tests depend on the file format rather than on the reporter's inner state.
 * Further tests cover appending across runs, writing from several threads, the dependency check on
 * a worker thread, and a folder that cannot be created.
 */
#include "platform/crash_reporter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/files.h"
#include "platform/json.h"
#include "platform/support/temp_folder.h"

namespace {
// A file that cannot be read counts as empty text and gives no lines. A line that does not parse
// fails the test and is also left out, so the callers' size checks notice it as well.
std::vector<JsonValue> Lines(const std::string& path)
{
    std::vector<JsonValue> lines;
    std::istringstream text(Files::ReadAllText(path).value.value_or(""));
    for (std::string line; std::getline(text, line);) {
        JsonParse parsed = JsonValue::Parse(line);
        EXPECT_TRUE(parsed.value) << line;
        if (parsed.value) lines.push_back(std::move(*parsed.value));
    }
    return lines;
}
}  // namespace

TEST(CrashReporter, EachCallIsOneJsonLineWithTimeKindAndFields)
{
    TempFolder temp;
    {
        CrashReporter reporter(temp / "data");
        reporter.Log("Initializing manager Remote Config");
        reporter.SetCustomKey("plugin_bitmask", "80A");
        reporter.SetCustomKey("Bench", 3);
        reporter.SetCustomKey("hd", true);
        reporter.SetCustomKey("ratio", 0.25);
        reporter.Breadcrumb("Pause");
        // The keys are deliberately out of alphabetical order: a sorted map would put "0" first,
        // so the Dump check below can tell insertion order from sorting.
        reporter.Breadcrumb("State", "Bitmask state changed", {{"Bitmask", "8 Updating"}, {"A", "1"}, {"0", "z"}});
        // The stack holds a real line break, which has to be escaped in the JSON, or the report
        // would spread over two lines of the file.
        reporter.RecordNonFatal("IOException", "disk full", "at Save()\nat Frame()");
        EXPECT_EQ(reporter.reportPath(), temp / "data/crash_reports.jsonl");
    }
    const std::vector<JsonValue> lines = Lines(temp / "data/crash_reports.jsonl");
    // One log, four keys, two breadcrumbs and one non-fatal make eight. It is an ASSERT because
    // the checks below index up to lines[7].
    ASSERT_EQ(lines.size(), 8u);
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const JsonValue& line : lines) EXPECT_TRUE(std::regex_match(line.Find("time")->AsString(), iso));

    EXPECT_EQ(lines[0].Find("kind")->AsString(), "log");
    EXPECT_EQ(lines[0].Find("message")->AsString(), "Initializing manager Remote Config");
    EXPECT_EQ(lines[1].Find("kind")->AsString(), "key");
    EXPECT_EQ(*lines[1].Find("value"), JsonValue("80A"));
    EXPECT_EQ(*lines[2].Find("value"), JsonValue(3));
    EXPECT_EQ(*lines[3].Find("value"), JsonValue(true));
    EXPECT_EQ(*lines[4].Find("value"), JsonValue(0.25));
    EXPECT_EQ(lines[5].Find("kind")->AsString(), "breadcrumb");
    EXPECT_EQ(lines[5].Find("message")->AsString(), "Pause");
    EXPECT_EQ(lines[6].Find("type")->AsString(), "State");
    EXPECT_EQ(lines[6].Find("metadata")->Dump(), R"({"Bitmask":"8 Updating","A":"1","0":"z"})") << "insertion order";
    EXPECT_EQ(lines[7].Find("kind")->AsString(), "nonfatal");
    EXPECT_EQ(lines[7].Find("type")->AsString(), "IOException");
    EXPECT_EQ(lines[7].Find("stack")->AsString(), "at Save()\nat Frame()");
}

TEST(CrashReporter, LinesAreOnDiskAtOnceAndAppendAcrossRuns)
{
    TempFolder temp;
    { CrashReporter(temp.path()).Log("first run"); }
    // A second reporter on the same folder has to append: if opening emptied the file, only one
    // line would be found.
    CrashReporter reporter(temp.path());
    reporter.Log("second run");
    const std::vector<JsonValue> lines = Lines(reporter.reportPath());   // read while the reporter is alive
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].Find("message")->AsString(), "second run");
}

TEST(CrashReporter, LinesFromManyThreadsStayWhole)
{
    TempFolder temp;
    {
        CrashReporter reporter(temp.path());
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&reporter, t] {
                // The long padding makes each write over 200 characters, which gives
                // unsynchronised writers more chance to mix their text.
                const std::string text = "thread " + std::to_string(t) + std::string(200, 'x');
                for (int i = 0; i < 200; ++i) reporter.Breadcrumb(text);
            });
        // The threads use the reporter by reference, so they must end before the block destroys
        // it.
        for (std::thread& thread : threads) thread.join();
    }
    // 4 threads times 200 breadcrumbs is 800. Two lines run together would fail to parse and lower
    // the count.
    EXPECT_EQ(Lines(temp / "crash_reports.jsonl").size(), 800u);
}

TEST(CrashReporter, DependencyCheckCompletesOnAWorkerThreadAndCanBeAwaited)
{
    TempFolder temp;
    std::atomic<int> status{-1};
    std::thread::id caller;
    // Declared after status and caller, so it is destroyed before the variables its callback
    // writes to.
    CrashReporter reporter(temp.path());
    reporter.CheckAndFixDependenciesAsync([&](CrashDependencyStatus result) {
        caller = std::this_thread::get_id();
        status = static_cast<int>(result);
    });
    reporter.AwaitChecks();   // as a run on simulated time does before its next frame
    EXPECT_EQ(status, static_cast<int>(CrashDependencyStatus::Available));
    // A default thread id also differs from this thread's, so only the status check above proves
    // that the callback ran.
    EXPECT_NE(caller, std::this_thread::get_id());
    reporter.AwaitChecks();   // nothing under way: returns at once
}

TEST(CrashReporter, AnUnwritableFolderReportsUnavailableAndDropsLinesQuietly)
{
    TempFolder temp;
    // A plain file stands where the parent folder would have to be, so creating file/data fails
    // whatever rights the user has.
    ASSERT_TRUE(Files::WriteAllText(temp / "file", "not a folder"));
    std::atomic<int> status{-1};
    {
        CrashReporter reporter(temp / "file/data");
        reporter.Log("dropped");
        // No AwaitChecks here: the status is read after the block, so the reporter's destructor
        // has to see the pending check through.
        reporter.CheckAndFixDependenciesAsync([&](CrashDependencyStatus result) { status = static_cast<int>(result); });
    }
    EXPECT_EQ(status, static_cast<int>(CrashDependencyStatus::UnavailableOther));
}
