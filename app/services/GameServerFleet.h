// The dedicated servers this app runs as its child processes, and what each told its lifecycle (ready, its
// labels) and was given (the players allocated to it). A server starts with --port 0 --health-port 0, a data
// folder of its own under the app's and the lifecycle URL <app>/sdk/<server name>; it is stopped by its pid
// (SIGTERM, then SIGKILL 5 s later) once idle (no players and no allocation) for the idle time, when it asks to
// shut down, or when the app stops. Safe from any thread.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

class GameServerFleet {
public:
    using LogLine = std::function<void(const std::string&)>;
    using Clock = std::chrono::steady_clock;
    static constexpr double kKillAfterSeconds = 5;

    struct Placement {
        std::string name;
        std::string address = "127.0.0.1";
        int port = 0;
    };

    GameServerFleet(std::string serverBinary, std::string dataDir, LogLine log);
    ~GameServerFleet();   // stops every server
    GameServerFleet(const GameServerFleet&) = delete;
    GameServerFleet& operator=(const GameServerFleet&) = delete;

    // Where the servers' lifecycle calls go: http://127.0.0.1:<port>/sdk; set once the app listens.
    void SetLifecycleBase(std::string url);

    // A ready server labelled with the code, or none.
    std::optional<Placement> WithCode(const std::string& code);
    // A ready server of the queue and region with fewer than `most` players given to it, or none.
    std::optional<Placement> WithRoom(const std::string& queue, const std::string& region, std::size_t most);
    // Whether a server of the queue and region is starting (not ready yet).
    bool Starting(const std::string& queue, const std::string& region);
    // Starts a server of the queue and region unless `most` run already; its name, or none.
    std::optional<std::string> Start(const std::string& queue, const std::string& region, std::size_t most);
    void Assign(const std::string& name, const std::string& playerId);

    // The lifecycle calls of a server; false for a name this app does not run.
    bool Ready(const std::string& name);
    bool Health(const std::string& name);
    bool SetLabel(const std::string& name, const std::string& key, const std::string& value);
    bool Shutdown(const std::string& name);
    bool IsAssigned(const std::string& name, const std::string& playerId);

    // Reads the servers' first lines, reaps those that ended, stops idle ones; the main thread calls it often.
    void Housekeep(double idleSeconds);
    std::size_t running();
    std::vector<pid_t> pids();

private:
    struct Child {
        pid_t pid = -1;
        int stdoutFd = -1;
        std::string firstLines;
        int port = 0;
        bool ready = false;
        bool shutdownAsked = false;
        std::string queue, region;
        std::map<std::string, std::string> labels;
        std::set<std::string> assigned;
        Clock::time_point lastBusy;
        std::optional<Clock::time_point> terminatedAt;
    };
    void ReadLines(Child& child);
    static void Terminate(Child& child);
    void StopAll();

    std::string binary;
    std::string folder;
    LogLine log;
    std::mutex mutex;
    std::string lifecycleBase;
    std::map<std::string, Child> children;
    int started = 0;
};
