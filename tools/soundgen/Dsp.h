// Building blocks of the synthesis: a seeded generator (the same numbers on every build, whatever the standard
// library), waveforms, and a biquad filter after the well-known audio-EQ cookbook formulas.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

class SynthRandom {
public:
    // Xorshift can never leave a state of zero and would return zero for good, so a zero seed is
    // swapped for a fixed non-zero one.
    explicit SynthRandom(std::uint64_t seed) : state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t Next()   // xorshift64*
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ull;
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
    // stays below 1.
    double Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }   // [0, 1)
    double Signed() { return 2.0 * Uniform() - 1.0; }

private:
    std::uint64_t state;
};

// One cycle of a waveform at phase 0..1.
inline double Wave(std::string_view kind, double phase)
{
    // Callers pass phases that keep growing; only the fraction counts, so 2.25 and 0.25 give the
    // same value.
    const double p = phase - std::floor(phase);
    if (kind == "triangle") return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    if (kind == "square") return std::tanh(4.0 * std::sin(2.0 * std::numbers::pi * p));   // rounded edges
    if (kind == "saw") return 2.0 * p - 1.0;
    return std::sin(2.0 * std::numbers::pi * p);
}

class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass };

    static Type TypeNamed(std::string_view name)
    {
        if (name == "highpass") return Type::HighPass;
        if (name == "bandpass") return Type::BandPass;
        return Type::LowPass;
    }

    // Replaces the coefficients but keeps the past samples, so a running filter can be retuned
    // mid-sound, as Burst does. The clamp holds the frequency below half the rate: at 48000 Hz the
    // ceiling is 21600 Hz.
    void Set(Type type, double hertz, double q, double rate)
    {
        const double w = 2.0 * std::numbers::pi * std::clamp(hertz, 10.0, rate * 0.45) / rate;
        const double alpha = std::sin(w) / (2.0 * std::max(0.1, q));
        const double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        if (type == Type::LowPass) {
            b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        } else if (type == Type::HighPass) {
            b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        } else {
            b0 = alpha, b1 = 0, b2 = -alpha;
        }
        const double a0 = 1 + alpha;
        n0 = b0 / a0, n1 = b1 / a0, n2 = b2 / a0, d1 = -2 * c / a0, d2 = (1 - alpha) / a0;
    }

    double Step(double x)
    {
        const double y = n0 * x + n1 * x1 + n2 * x2 - d1 * y1 - d2 * y2;
        // The older value must move first, or x2 and y2 would receive the new sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }

private:
    double n0 = 1, n1 = 0, n2 = 0, d1 = 0, d2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};
