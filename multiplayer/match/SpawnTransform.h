// One spawn pose of an online match.
#pragma once

#include "platform/math.h"

struct SpawnTransform {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
};
