/*
 * Checks links and opens them, either by starting a system program or by writing them to the log.
 * Both openers run IsSafeLinkURL first and report a refusal in the log as well as in the result.
 * The system opener then spawns its program without a shell and leaves the wait for its exit to a
 * detached thread, so a result of opened means that the program started, not that a page was
 * shown.
 */
#include "platform/links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/log.h"

// POSIX leaves this declaration to the program. Passing it on gives the child our environment,
// which a desktop opener needs to find the user's session.
extern char** environ;

namespace {
constexpr const char* kLogTag = "Links";

// The parameter is unsigned on purpose: as a signed char, every UTF-8 byte from 0x80 up would be
// negative and count as a control character.
bool IsAsciiUnsafe(unsigned char c) { return c <= 0x20 || c == 0x7F; }

// Two- and three-byte UTF-8 forms of C1 controls (U+0080..U+009F), no-break space (U+00A0) and the line and
// paragraph separators (U+2028, U+2029): invisible in a browser's address bar, so refused like their ASCII kin.
bool HasUnicodeSpaceOrControl(std::string_view url)
{
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // text.
    for (std::size_t i = 0; i + 1 < url.size(); ++i) {
        const auto lead = static_cast<unsigned char>(url[i]);
        const auto next = static_cast<unsigned char>(url[i + 1]);
        // One range covers both groups: U+0080..U+009F are C2 80 to C2 9F, and U+00A0 follows
        // directly as C2 A0.
        if (lead == 0xC2 && next >= 0x80 && next <= 0xA0) return true;
        if (lead == 0xE2 && next == 0x80 && i + 2 < url.size()) {
            const auto last = static_cast<unsigned char>(url[i + 2]);
            if (last == 0xA8 || last == 0xA9) return true;
        }
    }
    return false;
}

bool StartsWithHttpsScheme(std::string_view url)
{
    constexpr std::string_view kScheme = "https://";
    if (url.size() < kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        const char c = url[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kScheme[i]) return false;
    }
    return true;
}

std::string RefusedText(const std::string& url)
{
    return "refused to open '" + url + "': only absolute https links without spaces or control characters open";
}

class LoggingLinkOpener final : public LinkOpener {
public:
    explicit LoggingLinkOpener(Logger& logger) : log(logger) {}
    LinkOpen OpenURL(const std::string& url) override
    {
        // The same check as in the system opener, so a headless run refuses the same links.
        if (!IsSafeLinkURL(url)) {
            log.Error(RefusedText(url), kLogTag);
            return {false, RefusedText(url)};
        }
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
    SystemLinkOpener(Logger& logger, std::string opener) : log(logger), program(std::move(opener)) {}
    LinkOpen OpenURL(const std::string& url) override
    {
        if (!IsSafeLinkURL(url)) return Failed(RefusedText(url));
        // The list must end with a null pointer. The const_cast only satisfies the char*
        // signature; the spawn call does not write to the arguments.
        std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
        pid_t child = 0;
        const int started = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
        // posix_spawnp returns the error number instead of setting errno, so strerror gets the
        // return value.
        if (started != 0) return Failed(program + " could not start: " + std::string(std::strerror(started)));
        // The child id is captured by value, because the thread usually outlives this call and its
        // locals.
        std::thread([child] {
            int status = 0;
            // A signal can interrupt the wait, which is then repeated; any other failure ends the
            // thread.
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        }).detach();
        log.Info("Opening link " + url, kLogTag);
        return {true, {}};
    }

private:
    LinkOpen Failed(std::string error)
    {
        // Logged before the text is moved into the result.
        log.Error(error + "; the link stays unopened", kLogTag);
        return {false, std::move(error)};
    }
    Logger& log;
    std::string program;
};
}  // namespace

bool IsSafeLinkURL(std::string_view url)
{
    if (!StartsWithHttpsScheme(url)) return false;
    for (const char c : url)
        if (IsAsciiUnsafe(static_cast<unsigned char>(c))) return false;
    if (HasUnicodeSpaceOrControl(url)) return false;
    const std::string_view rest = url.substr(8);
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    const std::size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

// The opener keeps a reference to the logger, so the logger must outlive it.
std::unique_ptr<LinkOpener> MakeSystemLinkOpener(Logger& log, std::string program)
{
    return std::make_unique<SystemLinkOpener>(log, std::move(program));
}
std::unique_ptr<LinkOpener> MakeLoggingLinkOpener(Logger& log) { return std::make_unique<LoggingLinkOpener>(log); }
