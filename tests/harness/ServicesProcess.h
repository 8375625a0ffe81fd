// torvane_services started as its own process on a free port (the port it prints on its first line), optionally
// with its request lines written to a file; ended by its own pid.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

class ServicesProcess {
public:
    // `words`: the binary, then its arguments; `requestLog`: where its stderr goes (empty: inherited).
    explicit ServicesProcess(std::vector<std::string> words, const std::string& requestLog = {})
    {
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (!requestLog.empty()) {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, requestLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
        }
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        stdoutPipe = ::fdopen(out[0], "r");
        char line[256] = {};
        if (stdoutPipe && std::fgets(line, sizeof line, stdoutPipe)) std::sscanf(line, "listening on 127.0.0.1:%d", &boundPort);
    }
    ~ServicesProcess()
    {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        if (stdoutPipe) std::fclose(stdoutPipe);
    }
    ServicesProcess(const ServicesProcess&) = delete;
    ServicesProcess& operator=(const ServicesProcess&) = delete;

    int port() const { return boundPort; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(boundPort); }

private:
    pid_t pid = -1;
    std::FILE* stdoutPipe = nullptr;
    int boundPort = 0;
};
