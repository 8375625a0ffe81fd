// Measurements on rendered sound: the frequency of a tone from its rising zero crossings, and levels in
// decibels.
#pragma once

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

// One channel of interleaved samples.
inline std::vector<float> Channel(const std::vector<float>& interleaved, int channels, int channel)
{
    std::vector<float> out;
    for (std::size_t i = static_cast<std::size_t>(channel); i < interleaved.size(); i += static_cast<std::size_t>(channels))
        out.push_back(interleaved[i]);
    return out;
}

// Hz, from the first to the last rising zero crossing (interpolated between samples); 0 for fewer than two.
inline double ToneFrequency(const std::vector<float>& samples, int rate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (!(samples[i - 1] < 0.0f && samples[i] >= 0.0f)) continue;
        const double at = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
        if (first < 0.0) first = at;
        last = at;
        ++crossings;
    }
    if (crossings < 2) return 0.0;
    return (crossings - 1) / ((last - first) / rate);
}

inline double Rms(const std::vector<float>& samples)
{
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (const float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// The level of a sine against a full-scale sine (its RMS is 1/√2).
inline double SineDecibels(const std::vector<float>& samples)
{
    return 20.0 * std::log10(std::max(1e-12, Rms(samples) * std::numbers::sqrt2));
}

inline double Peak(const std::vector<float>& samples)
{
    double peak = 0.0;
    for (const float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

inline std::vector<float> Sine(double hertz, double seconds, int rate, float amplitude = 1.0f)
{
    std::vector<float> out(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / rate));
    return out;
}
