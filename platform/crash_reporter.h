// platform/crash_reporter.h: the local crash reporter. Every call appends one JSON object as one line to
// "<data dir>/crash_reports.jsonl", with "time" (ISO UTC) and "kind" ("log", "key", "breadcrumb", "nonfatal")
// and the kind's own fields. Lines reach the file as they are written, so a crash right after loses nothing.
// Thread-safe: any thread may report.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class JsonValue;

enum class CrashDependencyStatus { Available, UnavailableOther };

using CrashMetadata = std::vector<std::pair<std::string, std::string>>;   // kept in the order given

class CrashReporter {
public:
    explicit CrashReporter(std::string dataDirectory);
    ~CrashReporter();   // waits for a dependency check still running
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    void Log(std::string_view message);

    // Custom keys stay attached to later reports; the value keeps its type in the line.
    void SetCustomKey(std::string_view key, std::string_view value);
    void SetCustomKey(std::string_view key, const char* value) { SetCustomKey(key, std::string_view(value)); }
    void SetCustomKey(std::string_view key, std::int64_t value);
    void SetCustomKey(std::string_view key, int value) { SetCustomKey(key, std::int64_t{value}); }
    void SetCustomKey(std::string_view key, bool value);
    void SetCustomKey(std::string_view key, double value);

    void Breadcrumb(std::string_view message);
    void Breadcrumb(std::string_view type, std::string_view message, const CrashMetadata& metadata);

    void RecordNonFatal(std::string_view type, std::string_view message, std::string_view stack);

    // Checks that reports can be written, on a worker thread; the callback runs on that thread.
    void CheckAndFixDependenciesAsync(std::function<void(CrashDependencyStatus)> callback);
    // Waits until every check started so far has called back. A run on simulated time calls it before each
    // frame, so a check's outcome reaches the game at the frame after it started, however busy the machine.
    void AwaitChecks();

    const std::string& reportPath() const;

private:
    void WriteKey(std::string_view key, JsonValue value);
    void Append(const JsonValue& line);
    struct State;
    std::unique_ptr<State> state;
};
