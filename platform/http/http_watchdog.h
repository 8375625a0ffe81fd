// platform/http/http_watchdog.h: the deadlines of the requests under way. A request's own time-outs bound each
// wait on the peer; this bounds the whole request: once its deadline passes, its connection is stopped, which
// ends the blocking read on the worker at once. Inside the HTTP client only.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace httplib {
class Client;
}

namespace http_detail {
class HttpWatchdog {
public:
    using Clock = std::chrono::steady_clock;

    // One request under watch, from construction to destruction; each connection it opens is attached in turn.
    class Flight {
    public:
        // A set `cancel` stops the connection as the deadline would, within a few tens of milliseconds.
        Flight(HttpWatchdog& watchdog, Clock::time_point deadline, const std::atomic<bool>* cancel = nullptr);
        ~Flight();
        Flight(const Flight&) = delete;
        Flight& operator=(const Flight&) = delete;

        // False, and nothing attached, once the deadline has passed or every request is being stopped.
        bool Attach(std::shared_ptr<httplib::Client> connection);
        void Detach();
        bool expired() const;
        Clock::time_point deadline() const { return until; }

    private:
        friend class HttpWatchdog;
        HttpWatchdog& owner;
        Clock::time_point until;
        const std::atomic<bool>* cancelSwitch;
        std::shared_ptr<httplib::Client> connection;   // guarded by the owner's mutex
        bool pastDeadline = false;                     // guarded by the owner's mutex
    };

    HttpWatchdog();
    ~HttpWatchdog();
    HttpWatchdog(const HttpWatchdog&) = delete;
    HttpWatchdog& operator=(const HttpWatchdog&) = delete;

    // At shutdown: every connection under way is stopped, and none attaches from here on.
    void StopAll();

private:
    void Watch();
    std::vector<std::shared_ptr<httplib::Client>> ExpireDue(Clock::time_point now, Clock::time_point& next);

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::vector<Flight*> flights;
    bool stoppingAll = false;
    bool ending = false;
    std::thread thread;
};
}  // namespace http_detail
