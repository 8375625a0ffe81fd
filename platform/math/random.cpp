// RandomGenerator (xorshift128) and SystemRandom (xoshiro256**).
#include "platform/random.h"

#include <atomic>
#include <chrono>

namespace {

// Different for every call, even within one clock tick, so two generators made together still differ.
std::uint64_t ClockSeed()
{
    // Being atomic, the counter gives threads that call at the same moment different values.
    static std::atomic<std::uint64_t> calls{0};
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                     static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The multiplier is odd, so different counts give different products modulo 2^64.
    return now + 0x9E3779B97F4A7C15ull * ++calls;
}

// Advances the caller's state by a fixed step and returns a scrambled copy, so repeated calls on
// one state give a series of well-mixed words even from seeds such as 0 and 1.
std::uint64_t SplitMix64(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// bits must be 1 to 63, since shifting by 64 is undefined.
std::uint64_t RotateLeft(std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

constexpr float kTwoPi = Mathf::kPI * 2.0f;

}   // namespace

RandomGenerator::RandomGenerator() { InitState(static_cast<int>(static_cast<std::uint32_t>(ClockSeed()))); }

// Equal seeds give equal sequences. Seed 0 works too, as y is then 1.
void RandomGenerator::InitState(int seed)
{
    // Each word from the one before it, as a linear congruence: no seed gives the all-zero state.
    current.x = static_cast<std::uint32_t>(seed);
    current.y = current.x * 1812433253u + 1u;
    current.z = current.y * 1812433253u + 1u;
    current.w = current.z * 1812433253u + 1u;
}

void RandomGenerator::SetState(const State& state)
{
    current = state;
    if ((current.x | current.y | current.z | current.w) == 0u) InitState(0);   // all zero would stay zero
}

// The one source for all the draws of this class, so each draw shifts what later calls return. t
// must be taken before the words move down, because x is overwritten first.
std::uint32_t RandomGenerator::NextUInt32()
{
    const std::uint32_t t = current.x ^ (current.x << 11);
    current.x = current.y;
    current.y = current.z;
    current.z = current.w;
    current.w = current.w ^ (current.w >> 19) ^ t ^ (t >> 8);
    return current.w;
}

// The low 23 bits fit a float exactly, and dividing by the largest 23-bit number makes both 0 and
// 1 possible results.
float RandomGenerator::value()
{
    constexpr std::uint32_t kMantissa = 0x7FFFFFu;
    return static_cast<float>(NextUInt32() & kMantissa) / static_cast<float>(kMantissa);
}

// Equal bounds return without drawing, so the sequence does not move on. Reversed bounds are
// swapped, and the smaller one is then the included one: Range(5, 2) gives 2 to 4.
int RandomGenerator::Range(int min, int maxExclusive)
{
    if (min == maxExclusive) return min;
    if (min > maxExclusive) std::swap(min, maxExclusive);
    // The widest span, 4294967295, does not fit in an int, hence the 64-bit subtraction.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt32() % span));
}

float RandomGenerator::Range(float min, float max)
{
    const float t = value();
    return min * (1.0f - t) + max * t;   // exactly min at 0 and exactly max at 1
}

// Equal slices of height on a sphere have equal area, so a uniform z with a uniform angle covers
// the surface evenly.
Vector3 RandomGenerator::onUnitSphere()
{
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, kTwoPi);
    // The Max keeps a rounding error near the poles from reaching the square root as a negative
    // number.
    const float radius = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

Vector3 RandomGenerator::insideUnitSphere()
{
    const Vector3 direction = onUnitSphere();
    // Volume grows with the cube of the radius; the cube root evens that out, so a draw of 0.125
    // gives radius 0.5, inside which lies an eighth of the volume.
    return direction * std::cbrt(value());
}

Vector2 RandomGenerator::insideUnitCircle()
{
    const float angle = Range(0.0f, kTwoPi);
    // Area grows with the square of the radius, so a draw of 0.25 gives radius 0.5, the circle
    // holding a quarter of the area.
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Quaternion RandomGenerator::rotation()
{
    // Three uniform numbers spread over the unit 3-sphere of quaternions.
    const float u1 = value(), u2 = value(), u3 = value();
    // The squares of a and b add up to 1, so the four components already form a unit quaternion
    // apart from rounding.
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(kTwoPi * u2), a * std::cos(kTwoPi * u2), b * std::sin(kTwoPi * u3),
                      b * std::cos(kTwoPi * u3))
        .normalized();
}

SystemRandom::SystemRandom() { Seed(ClockSeed()); }

// The sign is extended, so a negative seed fills the upper half with ones and stays distinct from
// every non-negative one.
SystemRandom::SystemRandom(int seed) { Seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed))); }

// The parameter is a copy that SplitMix64 advances for each word. Different states never mix to
// the same word, so the words cannot all be zero, a state the generator could not leave.
void SystemRandom::Seed(std::uint64_t seed)
{
    for (std::uint64_t& word : s) word = SplitMix64(seed);
}

// The result and t both come from s[1] before it changes, and each XOR relies on the ones above
// it; reordering them gives another sequence.
std::uint64_t SystemRandom::NextUInt64()
{
    const std::uint64_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 45);
    return result;
}

// bound must not be 0. The limit is 2^64 modulo bound: for 10 it is 6, so the values 0 to 5 are
// drawn again and the count of those left is a multiple of 10.
std::uint64_t SystemRandom::Below(std::uint64_t bound)
{
    // Rejects the few values of the last incomplete block so every result is equally likely.
    const std::uint64_t limit = (0ull - bound) % bound;
    std::uint64_t value = NextUInt64();
    while (value < limit) value = NextUInt64();
    return value % bound;
}

// Gives 0 to 2147483646; the largest int is excluded.
int SystemRandom::Next() { return static_cast<int>(Below(2147483647u)); }

int SystemRandom::Next(int maxExclusive)
{
    if (maxExclusive <= 0) return 0;
    return static_cast<int>(Below(static_cast<std::uint64_t>(maxExclusive)));
}

// An empty or reversed range gives min without a draw, unlike RandomGenerator::Range, which swaps
// its bounds.
int SystemRandom::Next(int min, int maxExclusive)
{
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
}

// The top 53 bits are what a double holds exactly, so the result reaches 0 but stays below 1.
double SystemRandom::NextDouble() { return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53; }

// Covers the whole int range, negative numbers included.
int SystemRandom::NextSigned32() { return static_cast<int>(static_cast<std::uint32_t>(NextUInt64() >> 32)); }
