// The game's bridge to the device's memory watcher: total and available memory, the system's low-memory
// threshold (bytes) and whether the system is low on memory. A watcher that cannot answer gives -1 (false for
// the low-memory flag) and never stops the caller.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/device.h"
#include "platform/run_wide_state.h"

class AndroidMemoryManagerAPI {
public:
    using Watcher = std::function<MemoryStatus()>;

    static void Initialize();
    static std::int64_t GetTotalMemory();
    static std::int64_t GetAvailableMemory();
    static std::int64_t GetLowMemoryThreshold();
    static bool GetLowMemory();
    static int ToMb(std::int64_t bytes) { return static_cast<int>(bytes >> 20); }

    // The desktop watcher reads the system's memory files; tests may hand in another one, or none.
    static void SetWatcher(Watcher watcher);

    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(AndroidMemoryManagerAPI);

    static inline bool initialized = false;

private:
    static MemoryStatus Query();

    static inline Watcher bridge;
};
