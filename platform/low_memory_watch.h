// platform/low_memory_watch.h: raises the engine's low-memory notification when the device's memory status
// turns low. The status is read every 5 s of real time; the notification comes once per crossing into low
// memory, again only after the status has been back to normal.
#pragma once

#include <functional>

#include "platform/device.h"
#include "platform/engine.h"

class LowMemoryWatch final : public EngineSystem {
public:
    using Reader = std::function<MemoryStatus()>;
    static constexpr double kIntervalSeconds = 5.0;

    explicit LowMemoryWatch(Engine& engine, Reader reader = [] { return Device::ReadMemoryStatus(); });
    void OnEndOfFrame() override;

private:
    Engine& engine;
    Reader read;
    double nextCheck = 0.0;
    bool low = false;
};
