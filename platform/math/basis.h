// platform/math/basis.h: rotation from three orthonormal axes, shared by LookRotation and Matrix4x4::rotation.
#pragma once

#include "platform/math.h"

// Angle conversions in double, for the products that keep full precision before rounding to float.
inline constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
inline constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// xAxis, yAxis, zAxis are the columns of a proper rotation matrix (orthonormal, determinant +1).
Quaternion QuaternionFromBasis(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis);
