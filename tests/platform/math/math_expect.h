// Tolerant comparisons of the value types for the platform maths tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/math.h"

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString(6) << " vs " << expected.ToString(6);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString(6) << " vs " << expected.ToString(6);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString(6) << " vs " << expected.ToString(6);
}

// Same rotation: q and -q both count.
inline void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, tolerance)
        << actual.ToString() << " vs " << expected.ToString();
}
