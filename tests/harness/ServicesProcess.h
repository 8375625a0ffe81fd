// torvane_services started as its own process on a free port (the port it prints on its first line), optionally
// with its request lines written to a file; ended by its own pid.
#pragma once

#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "ChildSpawn.h"

class ServicesProcess {
public:
    // `words`: the binary, then its arguments; `requestLog`: where its stderr goes (empty: inherited).
    explicit ServicesProcess(std::vector<std::string> words, const std::string& requestLog = {})
    {
        pid = SpawnChild(std::move(words), requestLog, stdoutPipe);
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
