// Runs the real game executable (TORVANE_GAME_BINARY) as a player or CI would, and gives a fresh data folder.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

struct GameRun {
    int exitCode;
    std::string output;   // standard output and error together
};

// `environment` goes before the command ("DISPLAY= SDL_VIDEODRIVER=dummy"), `arguments` after it.
inline GameRun RunGame(const std::string& arguments, const std::string& environment = {})
{
    const std::string command = environment + " " + TORVANE_GAME_BINARY + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

struct TempFolder {
    std::filesystem::path path;
    TempFolder()
    {
        char pattern[] = "/tmp/torvane-app-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};
