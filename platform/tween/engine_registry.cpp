/*
 * Keeps a table of live engines addressed by slot and generation, so a stale handle resolves to
 * null and not to whichever engine took the slot later. The first engine gets {1, 1}; if it is
 * unregistered, the next gets {1, 2} and {1, 1} no longer resolves.
 */
#include "platform/tween/engine_registry.h"

#include <vector>

namespace {
struct Entry {
    TweenEngine* engine = nullptr;
    std::uint32_t generation = 0;
};

std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries(1);   // slot 0 stands for "no engine"
    return entries;
}
}  // namespace

TweenEngineRegistration RegisterTweenEngine(TweenEngine& engine)
{
    auto& entries = Entries();
    for (std::uint32_t slot = 1; slot < entries.size(); ++slot) {
        if (entries[slot].engine) continue;
        entries[slot].engine = &engine;
        return {slot, ++entries[slot].generation};
    }
    entries.push_back({&engine, 1});
    return {static_cast<std::uint32_t>(entries.size() - 1), 1};
}

void UnregisterTweenEngine(TweenEngineRegistration registration)
{
    auto& entries = Entries();
    if (registration.slot == 0 || registration.slot >= entries.size()) return;
    if (entries[registration.slot].generation != registration.generation) return;
    // The generation stays in place: reuse counts on from it, which is what makes old handles
    // fail.
    entries[registration.slot].engine = nullptr;
}

TweenEngine* ResolveTweenEngine(std::uint32_t slot, std::uint32_t generation)
{
    const auto& entries = Entries();
    if (slot == 0 || slot >= entries.size()) return nullptr;
    const Entry& entry = entries[slot];
    return entry.generation == generation ? entry.engine : nullptr;
}
