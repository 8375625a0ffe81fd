// platform/color.h: an RGBA colour of four floats, nominally 0..1.
// Temporary minimal form: the full colour kind (8-bit colour, HSV, equality) replaces this file.
#pragma once

struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float newR, float newG, float newB, float newA = 1.0f) : r(newR), g(newG), b(newB), a(newA) {}
};

constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator*(float d, const Color& x) { return x * d; }
