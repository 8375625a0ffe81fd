/*
 * Starts game servers as child processes, tracks what they report, and stops and reaps them. Start
 * adds an entry to children; the servers' lifecycle calls then set its ready flag, labels and
 * shutdown request, while Housekeep reads its port from the pipe, sends the signals and removes it
 * once the process has ended. Housekeep has to run regularly, since a server without a known port
 * is not handed out and an ended one still counts against the limit. The public calls lock one
 * mutex that is not recursive, so they must not call each other.
 */
#include "GameServerFleet.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/files.h"

// POSIX leaves this declaration to the program; posix_spawn gets it so that servers inherit the
// app's environment.
extern char** environ;

GameServerFleet::GameServerFleet(std::string serverBinary, std::string dataDir, LogLine logLine)
    : binary(std::move(serverBinary)), folder(dataDir.empty() ? std::string(".") : std::move(dataDir)), log(std::move(logLine))
{
}

GameServerFleet::~GameServerFleet() { StopAll(); }

void GameServerFleet::SetLifecycleBase(std::string url)
{
    const std::lock_guard lock(mutex);
    lifecycleBase = std::move(url);
}

std::optional<GameServerFleet::Placement> GameServerFleet::WithCode(const std::string& code)
{
    const std::lock_guard lock(mutex);
    for (const auto& [name, child] : children) {
        const auto label = child.labels.find("code");
        // Ready comes from a lifecycle call and the port from the server's output, in either
        // order, so both are checked. A server that was sent SIGTERM is passed over although it
        // may still run.
        if (child.ready && child.port > 0 && !child.terminatedAt && label != child.labels.end() && label->second == code)
            return Placement{name, "127.0.0.1", child.port};
    }
    return std::nullopt;
}

std::optional<GameServerFleet::Placement> GameServerFleet::WithRoom(const std::string& queue, const std::string& region,
                                                                    std::size_t most)
{
    const std::lock_guard lock(mutex);
    for (const auto& [name, child] : children) {
        if (!child.ready || child.port == 0 || child.terminatedAt || child.queue != queue || child.region != region) continue;
        // With most at 20, a server with 19 players is returned and one with 20 is not. The
        // players are a set, so one assigned twice counts once.
        if (child.assigned.size() < most) return Placement{name, "127.0.0.1", child.port};
    }
    return std::nullopt;
}

bool GameServerFleet::Starting(const std::string& queue, const std::string& region)
{
    const std::lock_guard lock(mutex);
    // A server that called ready but whose port is not read yet still counts as starting, because
    // WithRoom cannot return it.
    for (const auto& [name, child] : children)
        if ((!child.ready || child.port == 0) && !child.terminatedAt && child.queue == queue && child.region == region) return true;
    return false;
}

std::optional<std::string> GameServerFleet::Start(const std::string& queue, const std::string& region, std::size_t most)
{
    const std::lock_guard lock(mutex);
    // Servers told to stop count until they are reaped, so the limit is on processes. Without a
    // lifecycle base a server could not report back, so none is started.
    if (children.size() >= most || lifecycleBase.empty()) return std::nullopt;
    // A failed start uses up its number too, so a name, and with it a data folder, is not given
    // twice by one fleet.
    const std::string name = "torvane-server-" + std::to_string(++started);
    const std::string dataDir = folder + "/servers/" + name;
    if (const FileResult made = Files::CreateDirectory(dataDir); !made) {
        log("cannot make " + dataDir + ": " + made.error);
        return std::nullopt;
    }
    std::vector<std::string> words = {binary, "--port", "0", "--health-port", "0", "--data-dir", dataDir,
                                      "--lifecycle-url", lifecycleBase + "/" + name};
    // These pointers lead into the strings of words, which must stay unchanged until posix_spawn
    // has returned.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server's standard output becomes the write end of the pipe. It also closes its copy of
    // the read end, which only the app uses.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string errorLog = dataDir + "/stderr.txt";
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The app blocks its stop signals for sigwait; a server must get them, with their default handling.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &stopSignals);
    // Without these flags posix_spawn ignores the mask and the default handling set above.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // posix_spawn returns the error number itself, not -1. The app's copy of the write end is
    // closed by now in either case; held open, it would keep the pipe from ever reaching its end.
    if (spawned != 0) {
        ::close(out[0]);
        log("cannot start " + binary);
        return std::nullopt;
    }
    ::fcntl(out[0], F_SETFL, ::fcntl(out[0], F_GETFL) | O_NONBLOCK);
    Child child;
    child.pid = pid;
    child.stdoutFd = out[0];
    child.queue = queue;
    child.region = region;
    // Idle time counts from the launch, so a server that nobody joins is stopped as well.
    child.lastBusy = Clock::now();
    children.emplace(name, std::move(child));
    log("started " + name + " (pid " + std::to_string(pid) + ")");
    return name;
}

void GameServerFleet::Assign(const std::string& name, const std::string& playerId)
{
    const std::lock_guard lock(mutex);
    const auto found = children.find(name);
    // The server may have been reaped since its placement was given out; the assignment is then
    // dropped.
    if (found == children.end()) return;
    found->second.assigned.insert(playerId);
    found->second.lastBusy = Clock::now();
}

bool GameServerFleet::Ready(const std::string& name)
{
    const std::lock_guard lock(mutex);
    const auto found = children.find(name);
    if (found == children.end()) return false;
    found->second.ready = true;
    return true;
}

bool GameServerFleet::Health(const std::string& name)
{
    const std::lock_guard lock(mutex);
    // Records nothing: a server that stops sending health calls is not stopped for that.
    return children.contains(name);
}

bool GameServerFleet::SetLabel(const std::string& name, const std::string& key, const std::string& value)
{
    const std::lock_guard lock(mutex);
    const auto found = children.find(name);
    if (found == children.end()) return false;
    found->second.labels[key] = value;
    // A report of "0" leaves the time alone, so idle time runs from the last report with players
    // or the last assignment.
    if (key == "players" && value != "0") found->second.lastBusy = Clock::now();
    return true;
}

bool GameServerFleet::Shutdown(const std::string& name)
{
    const std::lock_guard lock(mutex);
    const auto found = children.find(name);
    if (found == children.end()) return false;
    // Clearing ready takes the server out of placement at once; the SIGTERM follows in the next
    // Housekeep.
    found->second.ready = false;
    found->second.shutdownAsked = true;
    return true;
}

bool GameServerFleet::IsAssigned(const std::string& name, const std::string& playerId)
{
    const std::lock_guard lock(mutex);
    const auto found = children.find(name);
    return found != children.end() && found->second.assigned.contains(playerId);
}

// Needs the mutex held, like Terminate.
void GameServerFleet::ReadLines(Child& child)
{
    if (child.stdoutFd < 0) return;
    char buffer[256];
    // Start made the read end nonblocking, so the loop ends when the pipe is empty and does not
    // wait with the mutex held. Output past the first 4096 bytes or so is still read but dropped,
    // as a full pipe would block the server.
    for (ssize_t got = ::read(child.stdoutFd, buffer, sizeof buffer); got > 0; got = ::read(child.stdoutFd, buffer, sizeof buffer))
        if (child.firstLines.size() < 4096) child.firstLines.append(buffer, static_cast<std::size_t>(got));
    if (child.port == 0) std::sscanf(child.firstLines.c_str(), "listening on %*[^:]:%d", &child.port);
}

void GameServerFleet::Terminate(Child& child)
{
    // Only the first call signals and sets the time, so a repeated one cannot push back the
    // SIGKILL.
    if (child.terminatedAt) return;
    ::kill(child.pid, SIGTERM);
    child.terminatedAt = Clock::now();
}

void GameServerFleet::Housekeep(double idleSeconds)
{
    const std::lock_guard lock(mutex);
    const auto now = Clock::now();
    for (auto it = children.begin(); it != children.end();) {
        Child& child = it->second;
        ReadLines(child);
        // The pid cannot be reused before this call reaps the process, so the signals sent to the
        // pids in children reach the right process. Erasing hands back the next entry, hence the
        // loop without a step of its own.
        if (::waitpid(child.pid, nullptr, WNOHANG) == child.pid) {
            if (child.stdoutFd >= 0) ::close(child.stdoutFd);
            log("server " + it->first + " ended");
            it = children.erase(it);
            continue;
        }
        const auto players = child.labels.find("players");
        // A server that never sent a "players" label counts as empty.
        const bool empty = players == child.labels.end() || players->second == "0";
        const bool idle = child.ready && empty && now - child.lastBusy >= std::chrono::duration<double>(idleSeconds);
        if ((idle || child.shutdownAsked) && !child.terminatedAt) {
            log("stopping " + it->first + (idle ? " (idle)" : " (shut down)"));
            Terminate(child);
        }
        // Sent again on each pass until the process is reaped.
        if (child.terminatedAt && now - *child.terminatedAt >= std::chrono::duration<double>(kKillAfterSeconds))
            ::kill(child.pid, SIGKILL);
        ++it;
    }
}

std::size_t GameServerFleet::running()
{
    const std::lock_guard lock(mutex);
    // Includes servers that were told to stop but are not reaped yet.
    return children.size();
}

std::vector<pid_t> GameServerFleet::pids()
{
    const std::lock_guard lock(mutex);
    std::vector<pid_t> all;
    for (const auto& [name, child] : children) all.push_back(child.pid);
    return all;
}

void GameServerFleet::StopAll()
{
    const std::lock_guard lock(mutex);
    // All servers are signalled before the first wait and share one deadline, so stopping takes
    // about 5 seconds at most in total and not 5 for each.
    for (auto& [name, child] : children) Terminate(child);
    const auto deadline = Clock::now() + std::chrono::duration<double>(kKillAfterSeconds);
    for (auto& [name, child] : children) {
        // 0 means the process still runs; its pid or an error ends the wait.
        while (::waitpid(child.pid, nullptr, WNOHANG) == 0) {
            if (Clock::now() >= deadline) {
                ::kill(child.pid, SIGKILL);
                ::waitpid(child.pid, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (child.stdoutFd >= 0) ::close(child.stdoutFd);
    }
    children.clear();
}
