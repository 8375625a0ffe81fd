// platform/color.h: colours as four floats 0..1 (Color) and as four bytes (Color32).
#pragma once

#include <cstdint>

// Starts as opaque black. Nothing here clamps the channels, so values outside 0..1 are kept.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float newR, float newG, float newB, float newA = 1.0f) : r(newR), g(newG), b(newB), a(newA) {}

    // Compares channels exactly, without tolerance, so colours that differ only by rounding are
    // unequal.
    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};
