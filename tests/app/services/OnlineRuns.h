// What the online end-to-end runs share: a headless game against the services app, and what they read back from
// their folders: a whole file, the player a game's log signed in as, the server journal's lines of one kind.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/json.h"

namespace OnlineRuns {
// `online`: the --online request, or empty to go online through the menus. The game's exit code, -1 when it did
// not exit.
inline int Game(const std::string& dataDir, const std::string& servicesUrl, const std::string& script, int seconds,
                const std::string& online = "quick")
{
    const std::string request = online.empty() ? std::string() : " --online " + online;
    const std::string command = std::string(TORVANE_GAME_BINARY) + " --headless --seconds " + std::to_string(seconds) +
                                " --data-dir " + dataDir + " --services-url " + servicesUrl + request + " --script " +
                                script + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Text(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The player of the log's last sign-in line; empty when it has none.
inline std::string Player(const std::string& log)
{
    static const std::regex line(R"(\[AUTH\] - Sign in anonymously succeeded! - PlayerID: (\S+))");
    std::string player;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) player = (*it)[1].str();
    return player;
}

// The server's journal lines of one kind, parsed.
inline std::vector<JsonValue> Journal(const std::string& path, const std::string& kind)
{
    std::vector<JsonValue> lines;
    std::ifstream file(path);
    for (std::string text; std::getline(file, text);) {
        JsonParse parsed = JsonValue::Parse(text);
        const JsonValue* found = parsed.value ? parsed.value->Find("kind") : nullptr;
        if (found && found->AsString() == kind) lines.push_back(std::move(*parsed.value));
    }
    return lines;
}
}  // namespace OnlineRuns
