/*
 * Takes log messages from several threads, records them and passes them on. Logger::Write stores
 * each entry under the mutex, then calls the handler and the threaded callbacks on the logging
 * thread with the mutex released. Entries for main-thread callbacks wait in a queue until
 * DeliverQueued runs. The stream handler removes rich-text tags and writes to stderr, a file or
 * both.
 */
#include "platform/log.h"

#include <cstdio>

namespace {
// Upper limit of the history. The 2001st entry drops the oldest 500 and leaves 1501, so the costly
// shift of the vector happens once per 500 entries rather than on every one.
constexpr std::size_t kRecentLines = 2000;

std::string FormatLine(LogType type, std::string_view tag, std::string_view message)
{
    std::string line = "[";
    line += LogTypeName(type);
    line += "] ";
    if (!tag.empty()) {
        line += tag;
        line += ": ";
    }
    line += message;
    return line;
}

// Error is the most severe type yet has the lowest value; Exception counts as severe as Error.
int Severity(LogType type)
{
    switch (type) {
    case LogType::Exception:
    case LogType::Error: return 0;
    case LogType::Assert: return 1;
    case LogType::Warning: return 2;
    case LogType::Log: return 3;
    }
    return 3;
}
}  // namespace

namespace {
bool IsRichTextTag(std::string_view tag)
{
    // A closing tag is matched by the same name as its opening tag. The name ends at the first '='
    // or space, so "color=red" is recognised as "color".
    if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
    const std::size_t end = tag.find_first_of("= ");
    const std::string_view name = tag.substr(0, end);
    for (std::string_view known : {"color", "b", "i", "u", "s", "size", "sprite", "material", "alpha", "mark"}) {
        if (name == known) return true;
    }
    return false;
}
}  // namespace

// Drops known tags and keeps every other bracketed text: "<b>hi</b> <x>" becomes "hi <x>". The
// text between tags is copied piece by piece as the scan moves on.
std::string PlainLogText(std::string_view message)
{
    std::string plain;
    plain.reserve(message.size());
    std::size_t at = 0;
    while (at < message.size()) {
        const std::size_t open = message.find('<', at);
        const std::size_t close = open == std::string_view::npos ? open : message.find('>', open);
        // A '<' with no '>' after it is ordinary text, and the final append copies it with the
        // rest.
        if (close == std::string_view::npos) break;
        plain.append(message.substr(at, open - at));
        const std::string_view tag = message.substr(open + 1, close - open - 1);
        if (!IsRichTextTag(tag)) plain.append(message.substr(open, close - open + 1));
        at = close + 1;
    }
    // After a tag at the very end, at equals the size and this appends nothing.
    plain.append(message.substr(at < message.size() ? at : message.size()));
    return plain;
}

const char* LogTypeName(LogType type)
{
    switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
    }
    return "Log";
}

StreamLogHandler::StreamLogHandler(std::string filePath, bool writeToStderr) : toStderr(writeToStderr)
{
    // With an empty path no file is opened. If opening fails the pointer is null and Write skips
    // the file.
    if (!filePath.empty()) file = std::fopen(filePath.c_str(), "a");
}

StreamLogHandler::~StreamLogHandler()
{
    if (file) std::fclose(file);
}

void StreamLogHandler::LogFormat(LogType type, std::string_view context, std::string_view message)
{
    // Drops whatever ranks below the filter: with Warning (2), a Log (3) is dropped while Assert
    // (1) and Error (0) pass.
    if (Severity(type) > Severity(filter)) return;
    std::string line = PlainLogText(message);
    if (!context.empty()) {
        line += "\n";
        line += context;
    }
    Write(line);
}

// Does not consult the filter, so exceptions are written whatever its setting.
void StreamLogHandler::LogException(std::string_view what, std::string_view context)
{
    std::string line = "[Exception] ";
    line += PlainLogText(what);
    if (!context.empty()) {
        line += "\n";
        line += context;
    }
    Write(line);
}

void StreamLogHandler::Write(std::string_view line)
{
    // Held for the whole line, so lines from different threads do not mix.
    std::lock_guard lock(mutex);
    // A string_view need not end in a null character, hence the explicit length.
    if (toStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (file) {
        std::fprintf(file, "%.*s\n", static_cast<int>(line.size()), line.data());
        // Flushed after each line so that the file is up to date even if the process ends
        // abruptly.
        std::fflush(file);
    }
}

Logger::Logger() : currentHandler(std::make_shared<StreamLogHandler>()) {}

void Logger::SetHandler(std::shared_ptr<ILogHandler> newHandler)
{
    std::lock_guard lock(mutex);
    currentHandler = std::move(newHandler);
}

std::shared_ptr<ILogHandler> Logger::handler() const
{
    std::lock_guard lock(mutex);
    return currentHandler;
}

void Logger::Write(LogType type, std::string_view message, std::string_view tag, std::string_view context)
{
    LogEntry entry{type, std::string(message), std::string(context), std::string(tag)};
    // The shared pointer keeps the handler alive through the call even if SetHandler replaces it
    // meanwhile. The callbacks are copied for the same reason.
    std::shared_ptr<ILogHandler> target;
    std::vector<Callback> threaded;
    {
        std::lock_guard lock(mutex);
        target = currentHandler;
        bool anyMainThread = false;
        for (const Subscriber& s : subscribers) {
            if (s.mainThread) {
                anyMainThread = true;
            } else {
                threaded.push_back(s.callback);
            }
        }
        if (anyMainThread) queued.push_back(entry);   // nobody to deliver to: nothing to keep
        recent.push_back(entry);
        if (recent.size() > kRecentLines) recent.erase(recent.begin(), recent.begin() + kRecentLines / 4);
    }
    // A null handler only skips the output; the entry is still recorded and the callbacks still
    // run.
    if (target) {
        if (type == LogType::Exception) {
            target->LogException(entry.message, entry.context);
        } else {
            target->LogFormat(type, entry.context, FormatLine(type, tag, message));
        }
    }
    // Runs without the lock, so a callback may itself log or change the subscriptions.
    for (const Callback& callback : threaded) callback(entry.message, entry.context, type);
}

void Logger::Exception(std::string_view what, std::string_view context)
{
    Write(LogType::Exception, what, {}, context);
}

int Logger::AddThreadedCallback(Callback callback)
{
    std::lock_guard lock(mutex);
    subscribers.push_back({nextId, false, std::move(callback)});
    return nextId++;
}

int Logger::AddMainThreadCallback(Callback callback)
{
    std::lock_guard lock(mutex);
    subscribers.push_back({nextId, true, std::move(callback)});
    return nextId++;
}

void Logger::RemoveCallback(int id)
{
    std::lock_guard lock(mutex);
    std::erase_if(subscribers, [id](const Subscriber& s) { return s.id == id; });
}

void Logger::DeliverQueued()
{
    std::vector<LogEntry> batch;
    std::vector<Callback> mainThread;
    {
        std::lock_guard lock(mutex);
        // Swapping empties the queue in one step. Entries logged by the callbacks below therefore
        // wait for the next call instead of extending this loop.
        batch.swap(queued);
        // Subscribers are read at delivery, so one added after a message was queued still receives
        // it. One removed during the loop still gets the remainder of this batch.
        for (const Subscriber& s : subscribers) {
            if (s.mainThread) mainThread.push_back(s.callback);
        }
    }
    for (const LogEntry& entry : batch) {
        for (const Callback& callback : mainThread) callback(entry.message, entry.context, entry.type);
    }
}

std::vector<LogEntry> Logger::Recent() const
{
    std::lock_guard lock(mutex);
    return recent;
}

bool Logger::Contains(std::string_view fragment) const
{
    std::lock_guard lock(mutex);
    for (const LogEntry& entry : recent) {
        if (entry.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}
