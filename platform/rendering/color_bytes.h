// Conversions between float colours and 8-bit colours, shared by textures, meshes and the null backend.
#pragma once

#include "platform/color.h"
#include "platform/math.h"

namespace rendering {

inline std::uint8_t ToByte(float value)
{
    return static_cast<std::uint8_t>(Mathf::RoundHalfToEven(Mathf::Clamp01(value) * 255.0f));
}

inline Color32 ToColor32(const Color& color)
{
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

inline Color ToColor(const Color32& color)
{
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

inline bool SameBytes(const Color32& a, const Color32& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace rendering
