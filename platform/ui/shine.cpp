/*
 * Computes where a moving band of light lies on an image and advances it with unscaled time,
 * resting between sweeps.
 */
#include "platform/ui_shine.h"

#include <cmath>

#include "platform/engine.h"

float ShineEffect::DistanceAt(Vector2 uv) const
{
    const float radians = travelDegrees * Mathf::Deg2Rad;
    const Vector2 travel{std::cos(radians), std::sin(radians)};
    // The image's corners span extent along the travel: t runs 0..1 from the first corner the band meets.
    const float extent = std::abs(travel.x) + std::abs(travel.y);
    const float t = Vector2::Dot(uv - Vector2{0.5f, 0.5f}, travel) / extent + 0.5f;
    const float band = std::max(width, 1e-4f);
    // The centre starts and ends half a band outside the image: with a width of 0.2 it runs from
    // -0.1 to 1.1, so the band is fully out of sight at both ends.
    const float centre = -band * 0.5f + Mathf::Clamp01(location) * (1.0f + band);
    return (t - centre) / (band * 0.5f);
}

bool ShineEffect::isShowing() const
{
    return isActiveAndEnabled() && brightness > 0.0f;
}

void ShineEffect::Update()
{
    if (!playing || sweepSeconds <= 0.0f) return;
    elapsed = std::fmod(elapsed + engine().time().unscaledDeltaTime(), sweepSeconds + std::max(0.0f, restSeconds));
    location = Mathf::Clamp01(elapsed / sweepSeconds);
}
