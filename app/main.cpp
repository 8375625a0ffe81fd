// The game executable: builds the engine, registers the content, loads the first scene and runs.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "Backends.h"
#include "HeadlessRunner.h"
#include "WindowRunner.h"
#include "content/Content.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "playerdata/SaveGameReset.h"

#ifndef TORVANE_VERSION_TEXT
#define TORVANE_VERSION_TEXT "0.0.0"
#endif

namespace {
void ResetSavedGame(Engine& engine, const std::string& dataDir)
{
    const SaveGameReset::Result reset =
        SaveGameReset::DeleteSavedGame(FileSystem(dataDir), engine.settings().applicationIdentifier);
    for (const std::string& error : reset.errors) engine.log().Error("Saved game reset: " + error);
    engine.log().Info("Saved game reset: deleted " + std::to_string(reset.deleted.size()) +
                      " files of the saved game in " + dataDir);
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
    AppBackends backends;   // outlives the engine: its renderer draws on the window's context
    std::string whyNot;
    if (!OpenDisplay(options, backends, whyNot)) {
        std::fprintf(stderr, "torvane: %s.\nThe game needs a display with OpenGL 3.3; without one, run it with --headless\n",
                     whyNot.c_str());
        return 3;
    }
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    if (error) {
        std::fprintf(stderr, "torvane: cannot create the data folder '%s': %s\n", options.dataDir.c_str(),
                     error.message().c_str());
        return 2;
    }

    EngineSettings settings;
    settings.dataDir = options.dataDir;
    settings.versionText = TORVANE_VERSION_TEXT;
    settings.commandLine = arguments;
    Engine engine(settings);
    if (options.resetSave) ResetSavedGame(engine, options.dataDir);
    if (!InstallBackends(engine, options, backends, whyNot)) {
        std::fprintf(stderr, "torvane: %s.\nThe game needs OpenGL 3.3; without it, run it with --headless\n", whyNot.c_str());
        return 3;
    }
    RegisterContent(engine);
    engine.scenes().LoadScene(FirstSceneName());
    if (backends.window) return RunWindowed(engine, *backends.window, options);
    return RunHeadless(engine, options);
}
