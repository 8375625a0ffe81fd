/*
 * Replaces the global allocation operators with ones built on malloc and free, so that Note sees
 * the size of each request made through them. Sizes are recorded only while at least one probe is
 * alive, in a maximum that the probes share.
 */
#include "platform/support/allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> probes{0};
std::atomic<std::size_t> largestSeen{0};

void Note(std::size_t size)
{
    if (probes.load(std::memory_order_relaxed) == 0) return;
    std::size_t seen = largestSeen.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once another thread has stored a size at
    // least as large.
    while (size > seen && !largestSeen.compare_exchange_weak(seen, size)) {}
}

void* Allocate(std::size_t size)
{
    Note(size);
    // malloc may answer null for 0 bytes, which would look like running out of memory.
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
}  // namespace

AllocationProbe::AllocationProbe()
{
    // Starting a probe restarts the shared maximum for those already alive too.
    largestSeen = 0;
    ++probes;
}

AllocationProbe::~AllocationProbe() { --probes; }

std::size_t AllocationProbe::largest() const { return largestSeen.load(); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
