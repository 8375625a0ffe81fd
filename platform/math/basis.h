// platform/math/basis.h: rotation from three orthonormal axes, shared by LookRotation and Matrix4x4::rotation.
#pragma once

#include "platform/math.h"

// xAxis, yAxis, zAxis are the columns of a proper rotation matrix (orthonormal, determinant +1).
Quaternion QuaternionFromBasis(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis);
