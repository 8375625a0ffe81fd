// The dedicated online server: the networked-object layer as server with the match's templates, the shared
// objects spawned at start, the room code (made at start and each UTC hour, and registered with the lifecycle),
// the join rules (a well-formed payload, a player the allocator assigned here when there is a lifecycle, room
// left), the journal, the health endpoint and the lifecycle calls. The owner calls Tick every 0.02 s on the
// main thread and Stop once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "ServerOptions.h"
#include "platform/netobjects.h"

class Engine;
class HttpClient;
class OnlineServerContext;
class ServerHealth;
class ServerJournal;
class ServerLifecycle;
class SpawnServerPrefabs;

class DedicatedServer {
public:
    static constexpr float kTickSeconds = 0.02f;
    static constexpr double kHealthSeconds = 2.0;
    static constexpr double kRelayedLogSeconds = 60.0;
    static constexpr const char* kShutdownReason = "server shutting down";

    DedicatedServer(Engine& engine, ServerOptions options);
    ~DedicatedServer();
    DedicatedServer(const DedicatedServer&) = delete;
    DedicatedServer& operator=(const DedicatedServer&) = delete;

    // Empty when listening (and the health endpoint answers, when asked for); else why not.
    std::string Start();
    // One tick: network in and out, the day/night clock, the hourly code, the health beat.
    void Tick();
    // Tells every peer "server shutting down", journals it and tells the lifecycle; waits at most a second for it.
    void Stop();

    NetObjects& layer() { return *net; }
    OnlineServerContext& context() { return *shared; }
    std::uint16_t port() const { return net->port(); }
    int healthPort() const;
    const std::string& serverCode() const;
    std::size_t players() const { return net->ConnectedClients().size(); }
    double TickMsP99() const;
    const std::string& journalPath() const;

private:
    void Approve(NetClientId client, ByteView payload, NetObjects::Answer answer);
    void Journal(const std::string& kind, NetClientId client, const std::string& detail = {});
    void JournalRelayed();
    void MakeCode();
    void Beat();

    Engine& engine;
    ServerOptions options;
    std::unique_ptr<NetObjects> net;
    std::unique_ptr<OnlineServerContext> shared;
    std::unique_ptr<SpawnServerPrefabs> prefabs;
    std::unique_ptr<ServerJournal> journal;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<ServerLifecycle> lifecycle;
    std::unique_ptr<ServerHealth> health;
    std::uint32_t codeHour = 0;
    double sinceBeat = 0;
    double sinceRelayedLine = 0;
    std::size_t labelledPlayers = SIZE_MAX;
    std::map<NetClientId, std::string> playerIds;   // of the approved connections
    std::deque<double> tickMs;   // the last minute of ticks
    bool stopped = false;
};
