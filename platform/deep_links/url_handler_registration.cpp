// The desktop entry that makes the game the handler of its link scheme.
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/deep_links.h"

namespace {
// One argument of the Exec key, quoted: inside quotes '"', '`', '$' and '\' take a backslash, '%' is doubled;
// the key's string value then doubles every backslash.
std::string UrlHandlerQuotedArgument(const std::string& argument)
{
    // The caller's text is changed only inside these quotes, so a path with spaces stays one
    // argument of the Exec line.
    std::string quoted = "\"";
    for (const char c : argument) {
        // Two backslashes go in: one escapes the character inside the quotes, the other doubles it
        // for the string value, so a$b is written as a\\$b.
        if (c == '"' || c == '`' || c == '$') quoted += "\\\\";
        // Three here plus the character itself make four: the pair that escapes a backslash inside
        // quotes, doubled again.
        if (c == '\\') quoted += "\\\\\\";
        if (c == '%') quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

bool UrlHandlerHasLineBreak(const std::string& text)
{
    // A line break in a path would end the Exec line early and turn the rest into a line of its
    // own.
    return text.find_first_of("\r\n") != std::string::npos;
}

// Runs `xdg-mime default` for `mimeType` from PATH, without a shell. Empty on success.
std::string UrlHandlerRunXdgMime(const std::string& mimeType)
{
    const pid_t child = fork();
    if (child < 0) return "cannot start xdg-mime";
    if (child == 0) {
        execlp("xdg-mime", "xdg-mime", "default", kUrlHandlerDesktopFile, mimeType.c_str(), static_cast<char*>(nullptr));
        // Reached when execlp fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent, and 127 is the status the parent reports as not found.
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR waits again.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return "cannot wait for xdg-mime";
    }
    // WEXITSTATUS has a meaning only after a normal exit, so this test comes before the two below.
    if (!WIFEXITED(status)) return "xdg-mime ended by a signal";
    if (WEXITSTATUS(status) == 127) return "xdg-mime was not found (install xdg-utils)";
    if (WEXITSTATUS(status) != 0) return "xdg-mime failed with status " + std::to_string(WEXITSTATUS(status));
    return {};
}
}  // namespace

bool IsUrlScheme(std::string_view scheme)
{
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
    for (const char c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

std::string UrlHandlerDesktopEntry(const std::string& executable, const std::string& dataDir, const std::string& scheme)
{
    if (UrlHandlerHasLineBreak(executable) || UrlHandlerHasLineBreak(dataDir) || !IsUrlScheme(scheme)) return {};
    std::string exec = UrlHandlerQuotedArgument(executable);
    if (!dataDir.empty()) exec += " --data-dir " + UrlHandlerQuotedArgument(dataDir);
    // The % of %u stays single: it is the field code the desktop replaces with the link. The
    // scheme needs no quoting, since IsUrlScheme admits only letters, digits, '+', '-' and '.'.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Torvane\n"
           "Exec=" + exec + " --deep-link %u\n"
           "NoDisplay=true\n"
           "Terminal=false\n"
           "MimeType=x-scheme-handler/" + scheme + ";\n";
}

std::string XdgApplicationsFolder()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (std::filesystem::path(xdg) / "applications").string();
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return (std::filesystem::path(home) / ".local" / "share" / "applications").string();
}

std::string RegisterUrlHandler(const std::string& executable, const std::string& dataDir, const std::string& scheme)
{
    const std::string entry = UrlHandlerDesktopEntry(executable, dataDir, scheme);
    if (entry.empty()) return "no desktop entry can name '" + executable + "' for the scheme '" + scheme + "'";
    const std::string folder = XdgApplicationsFolder();
    if (folder.empty()) return "neither XDG_DATA_HOME nor HOME is set";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create '" + folder + "': " + error.message();
    const std::string path = (std::filesystem::path(folder) / kUrlHandlerDesktopFile).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << entry;
    // Closing flushes the entry to the file before xdg-mime runs, and the test below then catches
    // a failed open, write or flush alike.
    out.close();
    if (!out) return "cannot write '" + path + "'";
    return UrlHandlerRunXdgMime("x-scheme-handler/" + scheme);
}
