// Records the largest single allocation made while a probe is alive, so a test can show that hostile input
// never made a reader ask for a large block. Linking allocation_probe.cpp replaces the global operator new.
#pragma once

#include <cstddef>

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;
    std::size_t largest() const;
};
