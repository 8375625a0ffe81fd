/*
 * Reads the device's memory state through a replaceable reader function. Each getter makes its own
 * Query, so values from two calls can come from different moments. Query installs the device
 * reader on first use unless SetWatcher has supplied another.
 */
#include "world/quality/AndroidMemoryManagerAPI.h"

#include <exception>
#include <utility>

#include "frame/GameHost.h"
#include "platform/engine.h"
#include "platform/log.h"

void AndroidMemoryManagerAPI::Initialize()
{
    if (initialized) return;
    bridge = [] { return Device::ReadMemoryStatus(); };
    initialized = true;
}

void AndroidMemoryManagerAPI::SetWatcher(Watcher watcher)
{
    bridge = std::move(watcher);
    // Marks the setup as done, so the next Query does not replace this watcher with the device
    // reader.
    initialized = true;
}

MemoryStatus AndroidMemoryManagerAPI::Query()
{
    Initialize();
    // An empty watcher gives a default MemoryStatus, and so does a reader that throws a
    // std::exception; the error is logged only if an engine exists.
    if (!bridge) return {};
    try {
        return bridge();
    } catch (const std::exception& error) {
        if (Engine* engine = GameHost::TryEngine()) engine->log().Error(error.what());
        return {};
    }
}

std::int64_t AndroidMemoryManagerAPI::GetTotalMemory() { return Query().totalBytes; }
std::int64_t AndroidMemoryManagerAPI::GetAvailableMemory() { return Query().availableBytes; }
std::int64_t AndroidMemoryManagerAPI::GetLowMemoryThreshold() { return Query().thresholdBytes; }
bool AndroidMemoryManagerAPI::GetLowMemory() { return Query().lowMemory; }

void AndroidMemoryManagerAPI::ResetForNewRun()
{
    // With the flag cleared, the next Query installs the device reader again, even if a watcher
    // was set before.
    initialized = false;
    bridge = nullptr;
}
