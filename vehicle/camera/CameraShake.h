// The noise shake the three shaking effects share: each shake angle grows by max x strength x (2 x noise - 1),
// with the noise sampled at scale x time + offset per axis.
#pragma once

#include "platform/math.h"
#include "vehicle/camera/CameraParams.h"

struct CameraShake {
    Vector3 maxShake;   // degrees of pitch, yaw and roll at full strength
    Vector3 scale;      // noise frequencies
    Vector3 offset;     // noise offsets

    void Add(CameraParams& params, float strength, float time) const;
};
