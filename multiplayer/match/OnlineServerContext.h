// What the dedicated server's networked behaviours share: the log, the room code, the developer switch and the
// counts of relayed and dropped calls, which the server writes to its log.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include "platform/log.h"
#include "platform/netobjects.h"

class OnlineServerContext {
public:
    explicit OnlineServerContext(Logger& logger, bool developerSwitch = false) : log(logger), developer(developerSwitch) {}

    Logger& log;
    bool developer;
    std::string serverCode;
    std::map<std::uint32_t, std::uint64_t> relayedById;
    std::map<NetClientId, std::uint64_t> relayedByClient;
    std::uint64_t dropped = 0;

    void CountRelayed(NetClientId sender, std::uint32_t callId)
    {
        ++relayedById[callId];
        ++relayedByClient[sender];
    }

    // A dropped call, logged at most once a second with the count of those not logged.
    void Dropped(const std::string& what, NetClientId sender)
    {
        ++dropped;
        const auto now = std::chrono::steady_clock::now();
        if (lastDropLine != std::chrono::steady_clock::time_point{} && now - lastDropLine < std::chrono::seconds(1)) {
            ++unlogged;
            return;
        }
        std::string line = "dropped " + what + " from client " + std::to_string(sender);
        if (unlogged > 0) line += " (" + std::to_string(unlogged) + " more since the last line)";
        log.Warning(line);
        lastDropLine = now;
        unlogged = 0;
    }

private:
    std::chrono::steady_clock::time_point lastDropLine{};
    std::uint64_t unlogged = 0;
};
