// torvane_server started as its own process on free ports (it prints both on its first lines), its journal and
// log under a data folder; ended by its own pid (SIGTERM, then SIGKILL after 5 s).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildSpawn.h"

class ServerProcess {
public:
    ServerProcess(const std::string& binary, const std::string& dataDir, std::vector<std::string> extra = {})
    {
        std::vector<std::string> words = {binary, "--port", "0", "--health-port", "0", "--data-dir", dataDir};
        words.insert(words.end(), extra.begin(), extra.end());
        child = SpawnChild(std::move(words), dataDir + "/stderr.txt", stdoutPipe);
        char line[256] = {};
        if (stdoutPipe && std::fgets(line, sizeof line, stdoutPipe)) std::sscanf(line, "listening on 127.0.0.1:%d", &udpPort);
        if (stdoutPipe && std::fgets(line, sizeof line, stdoutPipe)) std::sscanf(line, "health on 127.0.0.1:%d", &healthPort);
    }
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // SIGTERM, then SIGKILL after 5 s; the exit status (-1 when killed or never started).
    int Stop()
    {
        if (child <= 0) return exitStatus;
        ::kill(child, SIGTERM);
        return AwaitExit();
    }
    // Waits for the process to end on its own (a signal already sent), SIGKILL after 5 s; the exit status.
    int AwaitExit()
    {
        if (child <= 0) return exitStatus;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        child = -1;
        if (stdoutPipe) std::fclose(stdoutPipe);
        stdoutPipe = nullptr;
        return exitStatus;
    }
    bool Alive() const { return child > 0 && ::kill(child, 0) == 0 && ::waitpid(child, nullptr, WNOHANG) == 0; }
    pid_t pid() const { return child; }
    std::uint16_t port() const { return static_cast<std::uint16_t>(udpPort); }
    int health() const { return healthPort; }

    // CPU seconds (user and system) the server has used, from /proc.
    double CpuSeconds() const
    {
        std::ifstream in("/proc/" + std::to_string(child) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) return 0;
        unsigned long utime = 0, stime = 0;
        std::sscanf(stat.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime);
        return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    // Resident memory in KiB, from /proc.
    long RssKiB() const
    {
        std::ifstream in("/proc/" + std::to_string(child) + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
        return 0;
    }

private:
    pid_t child = -1;
    std::FILE* stdoutPipe = nullptr;
    int udpPort = 0;
    int healthPort = 0;
    int exitStatus = -1;
};
