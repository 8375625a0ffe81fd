// The game executable: reads the command line, opens the display, makes sure of the data folder and the
// script, then has the app services build the engine and the platform objects, attach them to the game host,
// register the content, load the first scene and run.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "AppOptions.h"
#include "AppServices.h"
#include "Backends.h"
#include "QuitSignals.h"
#include "platform/deep_links.h"
#include "platform/files.h"

namespace {
// The longest script of timed actions anyone writes is a few hundred lines; a bigger file is a mistake, and
// reading it whole would cost its size many times over in parsed lines.
constexpr std::uint64_t kScriptMaxBytes = 4 * 1024 * 1024;

// A script that cannot be read is a bad argument: the run would not be the one asked for.
TextRead ReadScript(const std::string& path)
{
    if (Files::KindOf(path) == PathKind::None) return {std::nullopt, "the script '" + path + "' does not exist"};
    const BytesRead bytes = Files::ReadAllBytes(path, kScriptMaxBytes);
    if (!bytes.value) return {std::nullopt, "the script cannot be read: " + bytes.error};
    std::string_view text = AsText(*bytes.value);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return {std::string(text), {}};
}

// Said once at the start: every file of the run would fail on its own, each in its own words, or not at all.
void WarnWhenUnwritable(const std::string& dataDir)
{
    if (::access(dataDir.c_str(), W_OK | X_OK) == 0) return;
    std::fprintf(stderr, "torvane: the data folder '%s' cannot be written (%s): nothing of this run is kept\n",
                 dataDir.c_str(), std::strerror(errno));
}

// False, with the reason on stderr, when the folder cannot be created.
bool PrepareDataFolder(const std::string& dataDir)
{
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        std::fprintf(stderr, "torvane: cannot create the data folder '%s': %s\n", dataDir.c_str(),
                     error.message().c_str());
        return false;
    }
    WarnWhenUnwritable(dataDir);
    return true;
}
// Makes this executable, on this data folder, the desktop's handler of the game's links.
int RegisterAsUrlHandler(const AppOptions& options)
{
    std::error_code error;
    const std::string executable = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) {
        std::fprintf(stderr, "torvane: cannot find the game's own executable: %s\n", error.message().c_str());
        return 1;
    }
    if (const std::string wrong = RegisterUrlHandler(executable, options.dataDir, options.urlScheme); !wrong.empty()) {
        std::fprintf(stderr, "torvane: cannot register the link handler: %s\n", wrong.c_str());
        return 1;
    }
    std::printf("torvane: %s opens %s:// links\n", kUrlHandlerDesktopFile, options.urlScheme.c_str());
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const AppOptionsResult parsed = ParseAppOptions(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "torvane: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    const AppOptions& options = *parsed.options;
    if (options.showHelp) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.registerUrlHandler) return RegisterAsUrlHandler(options);
    // A game already running on this data folder takes the link; this one has nothing more to do.
    if (!options.deepLink.empty() && HandOverDeepLink(options.dataDir, options.deepLink)) return 0;
    const QuitSignals quitSignals;   // before the window: SDL then leaves SIGINT and SIGTERM to the game
    AppBackends backends;   // outlives the engine: its renderer draws on the window's context
    std::string whyNot;
    if (!OpenDisplay(options, backends, whyNot)) {
        std::fprintf(stderr, "torvane: %s.\nThe game needs a display with OpenGL 3.3; without one, run it with --headless\n",
                     whyNot.c_str());
        return 3;
    }
    if (!PrepareDataFolder(options.dataDir)) return 2;
    const TextRead script = options.scriptPath.empty() ? TextRead{} : ReadScript(options.scriptPath);
    if (!script.error.empty()) {
        std::fprintf(stderr, "torvane: %s\n", script.error.c_str());
        return 2;
    }
    AppServices services(options, arguments);
    if (!services.Install(backends, whyNot)) {
        std::fprintf(stderr, "torvane: %s.\nThe game needs OpenGL 3.3; without it, run it with --headless\n", whyNot.c_str());
        return 3;
    }
    return services.Run(backends, script);
}
