// platform/main_thread.h: work posted from any thread, run on the main thread between frames in posting order.
// Completions of HTTP requests, service calls and pack requests arrive through it, so they never run inside
// the call that started them.
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class MainThreadQueue {
public:
    MainThreadQueue() : owner(std::this_thread::get_id()) {}
    void Post(std::function<void()> work);
    // Runs what was posted before this call; work posted while draining waits for the next drain.
    void Drain();
    bool IsMainThread() const { return std::this_thread::get_id() == owner; }
    std::size_t Pending() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::thread::id owner;
};
