// Waiting on work that real threads and sockets do (HTTP workers, a child process, the crash reporter's check):
// the one place tests spend wall time, everything else runs on the harness's hand-driven clock.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Polls `done` with short real pauses until it holds or `wallSeconds` have passed; true when it held. A poll may
// also move things on before it answers (drain a main-thread queue, run a frame).
inline bool RunUntil(const std::function<bool()>& done, double wallSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
