/*
 * Adds smooth noise to the shake angles already in the request, so several effects can stack.
 */
#include "vehicle/camera/CameraShake.h"

namespace {
// Perlin noise is about 0..1; the shake wants -1..1.
float SignedNoise(float x)
{
    return 2.0f * Mathf::PerlinNoise(x, 0.0f) - 1.0f;
}
}   // namespace

void CameraShake::Add(CameraParams& params, float strength, float time) const
{
    // With a maximum of 4, strength 0.5 and noise 0.75 this adds 4 x 0.5 x 0.5 = 1 degree.
    params.shakeXAngle += maxShake.x * strength * SignedNoise(scale.x * time + offset.x);
    params.shakeYAngle += maxShake.y * strength * SignedNoise(scale.y * time + offset.y);
    params.shakeZAngle += maxShake.z * strength * SignedNoise(scale.z * time + offset.z);
}
