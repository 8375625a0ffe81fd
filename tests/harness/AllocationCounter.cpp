#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

std::atomic<bool> AllocationCounter::counting{false};
std::atomic<long> AllocationCounter::allocations{0};

// The replacements pair malloc with free themselves; GCC cannot see that and warns at every inlined pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (AllocationCounter::counting) ++AllocationCounter::allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
// The library's temporary buffers (stable_sort) come from the nothrow form: it must pair with the same free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (AllocationCounter::counting) ++AllocationCounter::allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
#pragma GCC diagnostic pop
