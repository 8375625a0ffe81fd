/*
 * Interpolates colours, floats and directional lights, mostly over three keys with the middle one
 * at t = 0.5. The lower half of t blends the first two keys, the upper half the last two, with t
 * rescaled to 0..1 inside its half. LerpDirLights picks the pair and leaves the mixing to
 * Lerp2DirLights, or to CopyLights on an exact key.
 */
#include "world/lighting/LerpUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/light.h"
#include "platform/transform.h"

namespace {

// How far t has gone inside its half: 2t minus the half it is in, clamped to 0..1.
float InHalf(float t)
{
    const float doubled = 2.0f * t;
    // For t = 0.75 this is 1.5 - 1 = 0.5. At t = 1 the floor of 2 is held at 1, so the result is 1
    // and not 0.
    return std::clamp(doubled - std::clamp(std::floor(doubled), 0.0f, 1.0f), 0.0f, 1.0f);
}

}  // namespace

Color LerpUtils::Lerp3Colors(const Color& a, const Color& b, const Color& c, float t)
{
    const float u = InHalf(t);
    return t < 0.5f ? Color::LerpUnclamped(a, b, u) : Color::LerpUnclamped(b, c, u);
}

float LerpUtils::Lerp3Float(float a, float b, float c, float t)
{
    const float u = InHalf(t);
    return t < 0.5f ? a + u * (b - a) : b + u * (c - b);
}

void LerpUtils::LerpDirLights(const std::array<Light*, 3>& lights, float t, Light* target)
{
    if (t == 0.0f) return CopyLights(lights[0], target);
    if (t == 0.5f) return CopyLights(lights[1], target);
    // Must be caught before the blend: at t = 1 the fraction below would be 0 and select the
    // middle light.
    if (t == 1.0f) return CopyLights(lights[2], target);
    const float u = std::clamp(2.0f * t - std::floor(2.0f * t), 0.0f, 1.0f);
    if (t < 0.5f) return Lerp2DirLights(lights[0], lights[1], u, target);
    Lerp2DirLights(lights[1], lights[2], u, target);
}

void LerpUtils::Lerp2DirLights(const Light* a, const Light* b, float t, Light* target)
{
    if (!target || !a || !b) return;
    const float u = std::clamp(t, 0.0f, 1.0f);
    const auto mix = [u](float x, float y) { return x + (y - x) * u; };
    target->SetColor(Color::LerpUnclamped(a->color(), b->color(), u));
    target->SetIntensity(mix(a->intensity(), b->intensity()));
    target->SetShadowStrength(mix(a->shadowStrength(), b->shadowStrength()));
    target->SetShadowBias(mix(a->shadowBias(), b->shadowBias()));
    target->SetShadowNormalBias(mix(a->shadowNormalBias(), b->shadowNormalBias()));
    target->SetShadowNearPlane(mix(a->shadowNearPlane(), b->shadowNearPlane()));
    target->transform().SetRotation(Quaternion::Lerp(a->transform().rotation(), b->transform().rotation(), u));
}

void LerpUtils::CopyLights(const Light* a, Light* target)
{
    if (!target || !a) return;
    target->SetColor(a->color());
    target->SetIntensity(a->intensity());
    // The target's shadow strength, biases and near plane keep their former values.
    target->transform().SetRotation(a->transform().rotation());
}
