// platform/random.h: pseudo-random numbers. RandomGenerator is the engine's shared generator (one instance, owned
// by the engine, seeded once at start-up); SystemRandom is a separate generator object that code creates for
// itself. Both are deterministic for a given seed on every machine, so tests seed them and check exact values.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math.h"

// xorshift128 with 23-bit floats.
class RandomGenerator {
public:
    struct State {
        std::uint32_t x = 0, y = 0, z = 0, w = 0;
    };

    RandomGenerator();   // seeded from the clock
    explicit RandomGenerator(int seed) { InitState(seed); }

    void InitState(int seed);
    State state() const { return current; }
    void SetState(const State& state);

    // [min, maxExclusive); min when they are equal; swapped when min is the larger.
    int Range(int min, int maxExclusive);
    // [min, max], both ends included and reached exactly.
    float Range(float min, float max);
    // [0, 1], both ends included.
    float value();
    Vector3 insideUnitSphere();   // uniform over the ball
    Vector2 insideUnitCircle();   // uniform over the disc
    Vector3 onUnitSphere();       // uniform over the sphere's surface
    Quaternion rotation();        // uniform over all rotations
    Quaternion rotationUniform() { return rotation(); }
    std::uint32_t NextUInt32();

private:
    State current;
};

// xoshiro256** seeded through splitmix64.
class SystemRandom {
public:
    SystemRandom();   // seeded from the clock
    explicit SystemRandom(int seed);

    int Next();                             // [0, 2147483647)
    int Next(int maxExclusive);             // [0, maxExclusive); 0 when maxExclusive <= 0
    int Next(int min, int maxExclusive);    // [min, maxExclusive); min when maxExclusive <= min
    double NextDouble();                    // [0, 1)
    int NextSigned32();                     // any int, negative ones included
    std::uint64_t NextUInt64();

    // Fisher-Yates: every order equally likely.
    template <typename T>
    void Shuffle(std::vector<T>& items)
    {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(Below(static_cast<std::uint64_t>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    void Seed(std::uint64_t seed);
    std::uint64_t Below(std::uint64_t bound);   // [0, bound), unbiased
    std::uint64_t s[4] = {};
};
