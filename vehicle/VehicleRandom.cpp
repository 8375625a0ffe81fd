/*
 * Draws numbers and points from one shared xorshift32 state, so each draw advances the sequence
 * for all callers.
 */
#include "vehicle/VehicleRandom.h"

namespace {
std::uint32_t state = 0x9E3779B9u;

std::uint32_t Next()
{
    // xorshift32: cheap, and good enough for effect jitter.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
}   // namespace

void VehicleRandom::Seed(std::uint32_t seed)
{
    // Zero would stay zero through every shift and xor, so it is replaced.
    state = seed == 0 ? 0x9E3779B9u : seed;
}

float VehicleRandom::Value()
{
    return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float VehicleRandom::Range(float min, float max)
{
    return min + (max - min) * Value();
}

int VehicleRandom::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min) return min;
    // Range(2, 5) adds a remainder of 0 to 2, giving 2, 3 or 4.
    return min + static_cast<int>(Next() % static_cast<std::uint32_t>(maxExclusive - min));
}

Vector3 VehicleRandom::InsideUnitSphere()
{
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}
