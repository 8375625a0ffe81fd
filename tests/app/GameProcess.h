// Runs the real game executable (TORVANE_GAME_BINARY) as a player or CI would, and gives a fresh data folder.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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

// What goes before the game's command so that file permissions bind it as they bind a player: root reads and
// writes everything, so as root the game runs without the capabilities that override them. Empty when not
// root; none when that cannot be done on this machine.
inline std::optional<std::string> PermissionsBind()
{
    if (::geteuid() != 0) return std::string();
    if (std::system("command -v setpriv > /dev/null 2>&1") != 0) return std::nullopt;
    return std::string("setpriv --bounding-set=-dac_override,-dac_read_search");
}

// The game running in the background, its standard output and error going to `outputPath`.
class BackgroundGame {
public:
    BackgroundGame(const std::vector<std::string>& arguments, const std::string& outputPath)
    {
        std::vector<std::string> words{TORVANE_GAME_BINARY};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~BackgroundGame()
    {
        if (pid <= 0 || finished) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    BackgroundGame(const BackgroundGame&) = delete;
    BackgroundGame& operator=(const BackgroundGame&) = delete;

    bool started() const { return pid > 0; }
    // Once the game has written `file` (it is past its start) and `settle` more has passed, sends the signal and
    // waits for the end: the wait status, none when the game still runs after 30 s.
    std::optional<int> SignalOnceWritten(int number, const std::filesystem::path& file,
                                         std::chrono::milliseconds settle = std::chrono::milliseconds(0))
    {
        for (int wait = 0; wait < 1000 && !std::filesystem::exists(file); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(settle);
        ::kill(pid, number);
        return WaitFor(std::chrono::seconds(30));
    }
    // The wait status once the game has ended within `limit`; none when it is still running.
    std::optional<int> WaitFor(std::chrono::seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                finished = true;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

private:
    pid_t pid = -1;
    bool finished = false;
};

// A fresh data folder. Its ads network fills nothing, so a scripted run meets no ad; a test that wants ads
// writes its own ads_settings.json over this one.
struct TempFolder {
    std::filesystem::path path;
    TempFolder()
    {
        char pattern[] = "/tmp/torvane-app-XXXXXX";
        path = mkdtemp(pattern);
        std::FILE* settings = std::fopen((path / "ads_settings.json").c_str(), "w");
        if (!settings) return;
        std::fputs(R"({"default":{"fillRate":0}})", settings);
        std::fclose(settings);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};
