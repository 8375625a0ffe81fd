// platform/log.h: the engine's log. Every line has a type, a message, a context (stack) text and an optional
// tag. Lines go to the handler (stderr and the log file by default), then to the callbacks: threaded
// callbacks run on the thread that logged, main-thread callbacks are queued and run between frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

// The line without the rich-text tags some messages carry for the on-screen console (`<color=purple>`,
// `</color>`, `<b>`, `<size=20>` and the like); other angle brackets stay.
std::string PlainLogText(std::string_view message);

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::string context;   // stack or context text; may be empty
    std::string tag;       // may be empty
};

// Where lines go first. Replaceable: the game installs its own, and one of its handlers drops everything.
class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    virtual void LogFormat(LogType type, std::string_view context, std::string_view message) = 0;
    virtual void LogException(std::string_view what, std::string_view context) = 0;
};

// Writes "[Type] tag: message" lines, as plain text, to stderr and, when a path is set, appends them to a file.
class StreamLogHandler final : public ILogHandler {
public:
    explicit StreamLogHandler(std::string filePath = {}, bool toStderr = true);
    ~StreamLogHandler() override;
    void LogFormat(LogType type, std::string_view context, std::string_view message) override;
    void LogException(std::string_view what, std::string_view context) override;
    // Lines less severe than this are dropped (Error is the most severe, Log the least; Log shows all).
    void SetFilter(LogType leastSevereShown) { filter = leastSevereShown; }

private:
    void Write(std::string_view line);
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool toStderr = true;
    LogType filter = LogType::Log;
};

// The log of one engine. Thread-safe: any thread may log; main-thread callbacks are delivered by
// DeliverQueued(), which the engine calls between frames.
class Logger {
public:
    using Callback = std::function<void(const std::string& message, const std::string& context, LogType type)>;

    Logger();
    void SetHandler(std::shared_ptr<ILogHandler> handler);
    std::shared_ptr<ILogHandler> handler() const;

    void Write(LogType type, std::string_view message, std::string_view tag = {}, std::string_view context = {});
    void Info(std::string_view message, std::string_view tag = {}) { Write(LogType::Log, message, tag); }
    void Warning(std::string_view message, std::string_view tag = {}) { Write(LogType::Warning, message, tag); }
    void Error(std::string_view message, std::string_view tag = {}) { Write(LogType::Error, message, tag); }
    void Exception(std::string_view what, std::string_view context);

    // Returns an id for RemoveCallback. Threaded callbacks must guard their own state.
    int AddThreadedCallback(Callback callback);
    int AddMainThreadCallback(Callback callback);
    void RemoveCallback(int id);

    void DeliverQueued();   // main thread only

    // The last lines, for tests and the in-game console; bounded.
    std::vector<LogEntry> Recent() const;
    bool Contains(std::string_view fragment) const;

private:
    struct Subscriber { int id; bool mainThread; Callback callback; };
    mutable std::mutex mutex;
    std::shared_ptr<ILogHandler> currentHandler;
    std::vector<Subscriber> subscribers;
    std::vector<LogEntry> queued;
    std::vector<LogEntry> recent;
    int nextId = 1;
};
