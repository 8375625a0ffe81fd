// platform/color.h: colours. Color is four floats 0..1 (values above 1 are allowed for HDR); Color32 is the
// 8-bit form. Conversions to 8 bits clamp and round half to even, so every byte survives a round trip.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math.h"

class RandomGenerator;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float newR, float newG, float newB, float newA = 1.0f) : r(newR), g(newG), b(newB), a(newA) {}
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}   // implicit
    constexpr operator Vector4() const { return {r, g, b, a}; }             // implicit

    float& operator[](int index);
    float operator[](int index) const;
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    Color linear() const;   // sRGB to linear per channel, alpha kept
    Color gamma() const;    // linear to sRGB per channel, alpha kept
    bool Equals(const Color& other) const { return r == other.r && g == other.g && b == other.b && a == other.a; }
    std::string ToString(int decimals = 3) const;   // "RGBA(1.000, 0.000, 0.000, 1.000)"

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }   // a warm yellow
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }

    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t)
    {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    static constexpr Color Lerp(const Color& from, const Color& to, float t)
    {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }
    // Hue, saturation and value, each 0..1 (hue 1 is a full turn, back to red).
    static void RGBToHSV(const Color& rgb, float& hue, float& saturation, float& value);
    // Alpha is 1. Without hdr the channels are clamped to 0..1.
    static Color HSVToRGB(float hue, float saturation, float value, bool hdr = true);
};

constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator*(float d, const Color& x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
// Equal when the squared distance of the four channels is below 9.99999944e-11.
constexpr bool operator==(const Color& x, const Color& y) { return Vector4(x) == Vector4(y); }
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

// 8-bit channels. The default is opaque black, like Color's.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t newR, std::uint8_t newG, std::uint8_t newB, std::uint8_t newA)
        : r(newR), g(newG), b(newB), a(newA)
    {
    }
    Color32(const Color& color);   // implicit: clamp to 0..1, times 255, round half to even
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }   // implicit

    // Channel by channel, truncated towards zero; t clamped.
    static Color32 Lerp(const Color32& from, const Color32& to, float t);
    constexpr bool operator==(const Color32& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    std::string ToString() const;   // "RGBA(255, 0, 0, 255)"
};

// A colour from uniform picks of hue, saturation, value and alpha within the ranges, in that order.
Color RandomColorHSV(RandomGenerator& generator, float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                     float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f, float alphaMin = 1.0f,
                     float alphaMax = 1.0f);

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits of either case) or a colour name such as "red", "teal" or
// "orange". False for anything else, and color is left as it was.
bool TryParseHtmlString(std::string_view text, Color& color);
std::string ToHtmlStringRGB(const Color& color);    // "RRGGBB", upper case, no '#'
std::string ToHtmlStringRGBA(const Color& color);   // "RRGGBBAA"
