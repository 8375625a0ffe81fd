// Mathf::PerlinNoise: classic gradient noise on a 256-cell lattice that repeats every 256 units.
#include <array>
#include <cstdint>

#include "platform/math.h"

namespace {

// The lattice hash: a fixed shuffle of 0..255, doubled so that lookups never wrap. Built at compile time from a
// fixed seed, so every build and machine has the same noise.
constexpr std::array<std::uint8_t, 512> MakePermutation()
{
    std::array<std::uint8_t, 512> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t swap = table[i];
        table[i] = table[j];
        table[j] = swap;
    }
    for (int i = 0; i < 256; ++i) table[256 + i] = table[i];
    return table;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// Eight gradients of length 1 or sqrt(2): with these the noise stays within -1..1.
double LatticeGradient(std::uint8_t hash, double x, double y)
{
    switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}

// Lattice cell of a coordinate, wrapped into 0..255 without overflowing for huge inputs.
int Cell(double floored)
{
    double wrapped = std::fmod(floored, 256.0);
    if (wrapped < 0.0) wrapped += 256.0;
    return static_cast<int>(wrapped) & 255;
}

double Mix(double t, double a, double b) { return a + t * (b - a); }

}   // namespace

float Mathf::PerlinNoise(float x, float y)
{
    const double floorX = std::floor(static_cast<double>(x));
    const double floorY = std::floor(static_cast<double>(y));
    const int cellX = Cell(floorX), cellY = Cell(floorY);
    const double fx = x - floorX, fy = y - floorY;
    const double u = Fade(fx), v = Fade(fy);
    const std::uint8_t* p = kPermutation.data();
    const std::uint8_t aa = p[p[cellX] + cellY], ab = p[p[cellX] + cellY + 1];
    const std::uint8_t ba = p[p[cellX + 1] + cellY], bb = p[p[cellX + 1] + cellY + 1];
    const double bottom = Mix(u, LatticeGradient(aa, fx, fy), LatticeGradient(ba, fx - 1.0, fy));
    const double top = Mix(u, LatticeGradient(ab, fx, fy - 1.0), LatticeGradient(bb, fx - 1.0, fy - 1.0));
    return static_cast<float>((Mix(v, bottom, top) + 1.0) * 0.5);
}
