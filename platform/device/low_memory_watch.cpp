/*
 * Samples memory at frame ends, at least kIntervalSeconds apart, and notifies the engine when the
 * reading turns low, not while it stays low.
 */
#include "platform/low_memory_watch.h"

#include <utility>

LowMemoryWatch::LowMemoryWatch(Engine& watchedEngine, Reader reader)
    : engine(watchedEngine), read(std::move(reader))
{
}

void LowMemoryWatch::OnEndOfFrame()
{
    const double now = engine.time().realtimeSinceStartup();
    if (now < nextCheck) return;
    nextCheck = now + kIntervalSeconds;
    const bool wasLow = std::exchange(low, read().lowMemory);
    if (low && !wasLow) engine.NotifyLowMemory();
}
