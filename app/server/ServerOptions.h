// The command line of the dedicated online server.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct ServerOptions {
    int port = 7777;                  // UDP; 0 takes any free port
    std::string bind = "127.0.0.1";   // the container passes 0.0.0.0
    std::string dataDir;              // server.jsonl goes here; the working folder when empty
    std::string lifecycleUrl;         // the hosting lifecycle (ready, health, labels, shutdown, assignments)
    int healthPort = -1;              // GET /healthz on 127.0.0.1; -1 for none, 0 any free port
    std::size_t maxPlayers = 0;       // 0: the settings' maxNumPlayers
    bool openJoin = false;            // admit any well-formed payload: the allocator keeps no assignments
    bool showHelp = false;
};

struct ServerOptionsResult {
    std::optional<ServerOptions> options;
    std::string error;
};

ServerOptionsResult ParseServerOptions(const std::vector<std::string>& arguments);
std::string ServerUsageText();
