// Blends of the day/night look: colours and values through three keys (day, afternoon or sunrise, night) and
// directional lights between reference lights.
#pragma once

#include <array>

#include "platform/color.h"

class Light;

class LerpUtils {
public:
    // Piecewise linear: a at t = 0, b at t = 0.5, c at t = 1 (colours component by component, alpha too).
    static Color Lerp3Colors(const Color& a, const Color& b, const Color& c, float t);
    static float Lerp3Float(float a, float b, float c, float t);
    // t exactly 0, 0.5 or 1 copies that light; otherwise blends the two lights around t. Missing lights skip.
    static void LerpDirLights(const std::array<Light*, 3>& lights, float t, Light* target);
    // Colour, intensity, shadow strength, biases and near plane linearly, rotation by normalised lerp; t in 0..1.
    static void Lerp2DirLights(const Light* a, const Light* b, float t, Light* target);
    // Colour, intensity and rotation of a.
    static void CopyLights(const Light* a, Light* target);
};
