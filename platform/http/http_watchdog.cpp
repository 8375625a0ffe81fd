#include "platform/http/http_watchdog.h"

#include <httplib.h>

#include <algorithm>

namespace http_detail {
namespace {
// A connection stopped before its socket opened would go on unstopped, so an expired one is stopped again
// this often until its request lets go of it.
constexpr auto kStopAgain = std::chrono::milliseconds(50);
// How often the cancel switches of the requests that have one are looked at.
constexpr auto kCancelLook = std::chrono::milliseconds(20);

void StopEach(const std::vector<std::shared_ptr<httplib::Client>>& connections)
{
    for (const std::shared_ptr<httplib::Client>& connection : connections) connection->stop();
}
}  // namespace

HttpWatchdog::Flight::Flight(HttpWatchdog& watchdog, Clock::time_point deadline, const std::atomic<bool>* cancel)
    : owner(watchdog), until(deadline), cancelSwitch(cancel)
{
    {
        std::lock_guard lock(owner.mutex);
        owner.flights.push_back(this);
    }
    owner.wake.notify_one();
}

HttpWatchdog::Flight::~Flight()
{
    std::shared_ptr<httplib::Client> last;   // released outside the lock: its destructor closes a socket
    std::lock_guard lock(owner.mutex);
    std::erase(owner.flights, this);
    last = std::move(connection);
}

bool HttpWatchdog::Flight::Attach(std::shared_ptr<httplib::Client> opened)
{
    std::lock_guard lock(owner.mutex);
    if (pastDeadline || owner.stoppingAll || Clock::now() >= until) return false;
    connection = std::move(opened);
    return true;
}

void HttpWatchdog::Flight::Detach()
{
    std::shared_ptr<httplib::Client> done;
    std::lock_guard lock(owner.mutex);
    done = std::move(connection);
}

bool HttpWatchdog::Flight::expired() const
{
    std::lock_guard lock(owner.mutex);
    return pastDeadline;
}

HttpWatchdog::HttpWatchdog() : thread([this] { Watch(); }) {}

HttpWatchdog::~HttpWatchdog()
{
    {
        std::lock_guard lock(mutex);
        ending = true;
    }
    wake.notify_one();
    thread.join();
}

void HttpWatchdog::StopAll()
{
    std::vector<std::shared_ptr<httplib::Client>> connections;
    {
        std::lock_guard lock(mutex);
        stoppingAll = true;
        for (Flight* flight : flights)
            if (flight->connection) connections.push_back(flight->connection);
    }
    StopEach(connections);
}

// Marks the flights past their deadline and gives their connections to stop; `next` becomes the time to look
// again.
std::vector<std::shared_ptr<httplib::Client>> HttpWatchdog::ExpireDue(Clock::time_point now, Clock::time_point& next)
{
    std::vector<std::shared_ptr<httplib::Client>> due;
    next = Clock::time_point::max();
    for (Flight* flight : flights) {
        const bool cancelled = flight->cancelSwitch && flight->cancelSwitch->load();
        if (flight->cancelSwitch && !cancelled) next = std::min(next, now + kCancelLook);
        if (flight->until > now && !cancelled) {
            next = std::min(next, flight->until);
            continue;
        }
        flight->pastDeadline = true;
        if (!flight->connection) continue;
        due.push_back(flight->connection);
        next = std::min(next, now + kStopAgain);
    }
    return due;
}

void HttpWatchdog::Watch()
{
    std::unique_lock lock(mutex);
    while (!ending) {
        Clock::time_point next;
        const std::vector<std::shared_ptr<httplib::Client>> due = ExpireDue(Clock::now(), next);
        if (!due.empty()) {
            // Stopping waits for a connection being opened; the others' attaching must not wait with it.
            lock.unlock();
            StopEach(due);
            lock.lock();
        }
        if (ending) return;
        if (next == Clock::time_point::max()) wake.wait(lock);
        else wake.wait_until(lock, next);
    }
}
}  // namespace http_detail
