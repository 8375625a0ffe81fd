// The random numbers of the vehicle effects (impact report jitter, particle lifetimes, sizes, seeds). One
// shared stream on the engine's generator, as the game's Random is; tests seed it.
#pragma once

#include <cstdint>

#include "platform/math.h"

class VehicleRandom {
public:
    static void Seed(std::uint32_t seed);
    static float Value();                    // 0..1, both ends included
    static float Range(float min, float max);   // min..max, both ends included
    static int Range(int min, int maxExclusive);
    static Vector3 InsideUnitSphere();
};
