// Which tween engines exist, so that a handle can find its engine, or learn that it is gone, without holding a
// pointer. Main thread only, as every engine object.
#pragma once

#include <cstdint>

class TweenEngine;

struct TweenEngineRegistration {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

TweenEngineRegistration RegisterTweenEngine(TweenEngine& engine);
void UnregisterTweenEngine(TweenEngineRegistration registration);
TweenEngine* ResolveTweenEngine(std::uint32_t slot, std::uint32_t generation);
