// A 2-vector as a plain serialisable record.
#pragma once

#include "platform/math.h"

class Vector2Serializable {
public:
    Vector2Serializable() = default;
    explicit Vector2Serializable(Vector2 value) : x(value.x), y(value.y) {}
    Vector2 ToVector2() const { return {x, y}; }

    float x = 0.0f;
    float y = 0.0f;
};
