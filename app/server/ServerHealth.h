// GET /healthz on 127.0.0.1: 200 {"state", "players", "code", "tick_ms_p99"} while the server ticks, 503 once it
// is shutting down. The HTTP thread reads the last snapshot the main thread gave.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

class ServicesServer;

class ServerHealth {
public:
    struct Snapshot {
        std::string state = "starting";
        std::size_t players = 0;
        std::string code;
        double tickMsP99 = 0;
        bool shuttingDown = false;
    };

    ServerHealth();
    ~ServerHealth();
    ServerHealth(const ServerHealth&) = delete;
    ServerHealth& operator=(const ServerHealth&) = delete;

    // Empty when answering; else why not.
    std::string Start(int port);
    int port() const;
    void Update(const Snapshot& snapshot);
    void Stop();

private:
    std::string Body() const;
    mutable std::mutex mutex;
    Snapshot current;
    std::unique_ptr<ServicesServer> server;
};
