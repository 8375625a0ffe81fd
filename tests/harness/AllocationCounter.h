// Counts the program's heap allocations while `counting` is on. A test or bench that wants the count adds
// AllocationCounter.cpp to its sources, which replaces the global allocation functions of that program.
#pragma once

#include <atomic>

namespace AllocationCounter {
extern std::atomic<bool> counting;
extern std::atomic<long> allocations;
}  // namespace AllocationCounter
