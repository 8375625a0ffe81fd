/*
 * Appends each report as a line of JSON to one file that stays open from construction to
 * destruction. The report calls build their object with Line, add their own fields and hand it to
 * Append, the only place that writes. One mutex guards the use of the descriptor and the list of
 * check threads. Those threads reach back into this object, so the destructor joins them before it
 * closes the file.
 */
#include "platform/crash_reporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "platform/files.h"
#include "platform/json.h"
#include "platform/utc_clock.h"

struct CrashReporter::State {
    std::string path;
    std::mutex mutex;
    // Stays -1 when the file could not be opened: Append then drops lines quietly and a check
    // answers UnavailableOther.
    int fd = -1;
    // Threads not yet joined. Destroying a std::thread that is still joinable ends the program, so
    // AwaitChecks must empty this list first.
    std::vector<std::thread> checks;
};

namespace {
JsonValue Line(const char* kind)
{
    JsonValue line;
    line.Set("time", FormatIsoUtc(UtcTicksNow()));
    line.Set("kind", kind);
    return line;
}
}  // namespace

CrashReporter::CrashReporter(std::string dataDirectory) : state(std::make_unique<State>())
{
    Files::CreateDirectory(dataDirectory);
    state->path = Files::Combine(dataDirectory, "crash_reports.jsonl");
    // Without O_TRUNC the lines of earlier runs stay, and new ones go after them.
    state->fd = ::open(state->path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

CrashReporter::~CrashReporter()
{
    AwaitChecks();
    if (state->fd >= 0) ::close(state->fd);
}

void CrashReporter::AwaitChecks()
{
    std::vector<std::thread> started;
    {
        // The list is swapped out under the lock but joined after its release: a check takes the
        // same mutex, so joining while holding it would deadlock.
        std::lock_guard lock(state->mutex);
        started.swap(state->checks);
    }
    for (std::thread& check : started) check.join();
}

const std::string& CrashReporter::reportPath() const { return state->path; }

// One write per line: with O_APPEND the kernel keeps lines from different threads and processes whole.
void CrashReporter::Append(const JsonValue& line)
{
    const std::string text = line.Dump() + "\n";
    std::lock_guard lock(state->mutex);
    if (state->fd < 0) return;
    // write may take only part of the text: if 60 of 100 bytes go out, the next pass sends the
    // other 40.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(state->fd, text.data() + done, text.size() - done);
        if (written <= 0) return;   // a full disk drops the line; reporting must never take the game down
        done += static_cast<std::size_t>(written);
    }
}

void CrashReporter::Log(std::string_view message)
{
    JsonValue line = Line("log");
    line.Set("message", message);
    Append(line);
}

void CrashReporter::WriteKey(std::string_view key, JsonValue value)
{
    JsonValue line = Line("key");
    line.Set("key", key);
    line.Set("value", std::move(value));
    Append(line);
}

void CrashReporter::SetCustomKey(std::string_view key, std::string_view value) { WriteKey(key, value); }
void CrashReporter::SetCustomKey(std::string_view key, std::int64_t value) { WriteKey(key, value); }
void CrashReporter::SetCustomKey(std::string_view key, bool value) { WriteKey(key, value); }
void CrashReporter::SetCustomKey(std::string_view key, double value) { WriteKey(key, value); }

void CrashReporter::Breadcrumb(std::string_view message)
{
    JsonValue line = Line("breadcrumb");
    line.Set("message", message);
    Append(line);
}

void CrashReporter::Breadcrumb(std::string_view type, std::string_view message, const CrashMetadata& metadata)
{
    JsonValue line = Line("breadcrumb");
    line.Set("type", type);
    line.Set("message", message);
    JsonValue entries = JsonValue::MakeObject();
    for (const auto& [key, value] : metadata) entries.Set(key, value);
    line.Set("metadata", std::move(entries));
    Append(line);
}

void CrashReporter::RecordNonFatal(std::string_view type, std::string_view message, std::string_view stack)
{
    JsonValue line = Line("nonfatal");
    line.Set("type", type);
    line.Set("message", message);
    line.Set("stack", stack);
    Append(line);
}

void CrashReporter::CheckAndFixDependenciesAsync(std::function<void(CrashDependencyStatus)> callback)
{
    // Held until the thread is stored; a worker that starts at once waits at its own lock.
    std::lock_guard lock(state->mutex);
    state->checks.emplace_back([this, done = std::move(callback)] {
        bool writable = false;
        {
            std::lock_guard checkLock(state->mutex);
            writable = state->fd >= 0;
        }
        // Runs with the mutex released, so the callback may itself call Log or SetCustomKey.
        if (done) done(writable ? CrashDependencyStatus::Available : CrashDependencyStatus::UnavailableOther);
    });
}
