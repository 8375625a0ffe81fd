#include "platform/links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/log.h"

extern char** environ;

namespace {
constexpr const char* kLogTag = "Links";

class LoggingLinkOpener final : public LinkOpener {
public:
    explicit LoggingLinkOpener(Logger& logger) : log(logger) {}
    LinkOpen OpenURL(const std::string& url) override
    {
        log.Info("Open link " + url, kLogTag);
        return {true, {}};
    }

private:
    Logger& log;
};

// xdg-open may stay until the browser has the link, so it is reaped on a thread of its own: the frame never
// waits for it, and no zombie is left.
class SystemLinkOpener final : public LinkOpener {
public:
    explicit SystemLinkOpener(Logger& logger) : log(logger) {}
    LinkOpen OpenURL(const std::string& url) override
    {
        if (url.empty()) return Failed("no link given");
        std::string program = "xdg-open";
        std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
        pid_t child = 0;
        const int started = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
        if (started != 0) return Failed("xdg-open could not start: " + std::string(std::strerror(started)));
        std::thread([child] {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        }).detach();
        log.Info("Opening link " + url, kLogTag);
        return {true, {}};
    }

private:
    LinkOpen Failed(std::string error)
    {
        log.Error(error + "; the link stays unopened", kLogTag);
        return {false, std::move(error)};
    }
    Logger& log;
};
}  // namespace

std::unique_ptr<LinkOpener> MakeSystemLinkOpener(Logger& log) { return std::make_unique<SystemLinkOpener>(log); }
std::unique_ptr<LinkOpener> MakeLoggingLinkOpener(Logger& log) { return std::make_unique<LoggingLinkOpener>(log); }
