// Quaternion: construction from angles and directions, interpolation and read-back.
#include "platform/math/basis.h"
#include "platform/math/fixed_text.h"

namespace {

// Below this cosine of the pitch the yaw and the roll turn about the same axis; the roll is then read as 0.
constexpr double kGimbalCosine = 1e-4;

// Degrees into [0, 360): fmod leaves (-360, 360), and a tiny negative plus 360 rounds to 360 in float.
float WrapDegrees(double degrees)
{
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 on the next line, while
    // 725 becomes 5.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    if (result >= 360.0f) result = 0.0f;
    return result + 0.0f;   // turns -0 into +0
}

Quaternion Scaled(const Quaternion& q, float factor)
{
    return {q.x * factor, q.y * factor, q.z * factor, q.w * factor};
}
Quaternion Sum(const Quaternion& a, const Quaternion& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
// Flipping all four signs gives the same rotation; the interpolations use it to bring the second
// end onto the nearer side.
Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

}   // namespace

// The axes are the columns of a rotation matrix and must be perpendicular unit vectors. Each
// branch takes the square root for a component that is not small and divides the others by it, so
// s stays well away from zero. The identity has trace 3, hence s = 4 and qw = 1.
Quaternion QuaternionFromBasis(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis)
{
    const double m00 = xAxis.x, m10 = xAxis.y, m20 = xAxis.z;
    const double m01 = yAxis.x, m11 = yAxis.y, m21 = yAxis.z;
    const double m02 = zAxis.x, m12 = zAxis.y, m22 = zAxis.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // trace + 1 equals 4w², so s is 4w here and w is above one half.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s; qx = (m21 - m12) / s; qy = (m02 - m20) / s; qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        // A half turn about x has m00 = 1 and m11 = m22 = -1: the trace is -1, s is 4, qx is 1 and
        // qw is 0. The trace formula would divide by zero for it.
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s; qx = 0.25 * s; qy = (m01 + m10) / s; qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s; qx = (m01 + m10) / s; qy = 0.25 * s; qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s; qx = (m02 + m20) / s; qy = (m12 + m21) / s; qz = 0.25 * s;
    }
    // Normalising takes out the rounding to float and small errors in the axes passed in.
    return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                      static_cast<float>(qw)).normalized();
}

// An index outside 0 to 3 is reported first; where assertions are compiled out, it then reaches w.
float& Quaternion::operator[](int index)
{
    if (index == 0) return x;
    if (index == 1) return y;
    if (index == 2) return z;
    if (index != 3) MathIndexOutOfRange(index, 4);
    return w;
}

// The cast lets both forms share one set of branches. The result is a copy, so the const object
// cannot be changed through it.
float Quaternion::operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

// Angles are in degrees, and the roll about z acts first, then the pitch about x, then the yaw
// about y. Euler(0, 90, 0) has sy = cy = 0.7071 and gives (0, 0.7071, 0, 0.7071).
Quaternion Quaternion::Euler(float x, float y, float z)
{
    const double hx = x * kDegToRad * 0.5, hy = y * kDegToRad * 0.5, hz = z * kDegToRad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // yaw * pitch * roll, multiplied out.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

// Gives one set of angles for the rotation, not necessarily the set it was made from. The pitch
// comes out within 90 degrees of level, so Euler(120, 0, 0) reads back as (60, 180, 180), and a
// pitch of -30 reads as 330.
Vector3 Quaternion::eulerAngles() const
{
    // The matrix formulas below hold only for a unit quaternion.
    const Quaternion q = normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // The rotation matrix of yaw(b) * pitch(a) * roll(c) has -sin(a) at (1, 2), sin(b)cos(a) and cos(b)cos(a)
    // at (0, 2) and (2, 2), sin(c)cos(a) and cos(c)cos(a) at (1, 0) and (1, 1).
    const double m02 = 2.0 * (qx * qz + qw * qy), m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz), m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double sinPitch = 2.0 * (qw * qx - qy * qz);
    // This is the length of (sin(b)cos(a), cos(b)cos(a)), which is |cos(a)|. With it atan2 stays
    // accurate near 90 degrees, and a sine that rounding pushed past 1 does no harm, as it would
    // in asin.
    const double cosPitch = std::sqrt(m02 * m02 + m22 * m22);
    const double pitch = std::atan2(sinPitch, cosPitch);
    double yaw = 0.0, roll = 0.0;
    if (cosPitch > kGimbalCosine) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Straight up or down: only yaw -/+ roll is defined, so all of it goes to the yaw.
        const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz), m01 = 2.0 * (qx * qy - qw * qz);
        // At pitch +90 the entries m01 and m00 are the sine and cosine of yaw - roll; at -90, -m01
        // and m00 are those of yaw + roll. Euler(90, 30, 10) therefore reads back as (90, 20, 0),
        // which is the same rotation.
        yaw = sinPitch > 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }
    return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg), WrapDegrees(roll * kRadToDeg)};
}

// A quaternion too short to have a direction becomes the identity, so callers get a usable
// rotation instead of a division by zero.
Quaternion Quaternion::normalized() const
{
    const float length = std::sqrt(Dot(*this, *this));
    if (length < Mathf::Epsilon) return identity();
    return {x / length, y / length, z / length, w / length};
}

// The angle is in degrees from 0 to 360, because the sign of w is kept: w = -0.5 gives 240 about
// the axis, not 120 about its opposite.
void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const
{
    const Quaternion q = normalized();
    // Rounding can leave w just past 1, where acos would give NaN.
    const double qw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = static_cast<float>(2.0 * std::acos(qw) * kRadToDeg);
    const double s = std::sqrt(1.0 - qw * qw);
    // s is the sine of the half angle. It vanishes at 0 and 360 degrees, where every axis
    // describes the same rotation, so a fixed one is returned.
    if (s < 1e-6) {
        axis = Vector3::right();
        return;
    }
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
}

std::string Quaternion::ToString(int decimals) const
{
    return "(" + FormatFixed(x, decimals) + ", " + FormatFixed(y, decimals) + ", " + FormatFixed(z, decimals) +
           ", " + FormatFixed(w, decimals) + ")";
}

// The axis may have any length, since s already divides by it. For 180 degrees about (0, 2, 0) the
// half angle is 90 and s is 0.5, so y becomes 1 and w about 0. An axis without length gives the
// identity.
Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis)
{
    const double length = std::sqrt(static_cast<double>(axis.sqrMagnitude()));
    if (length < 1e-12) return identity();
    const double half = angle * kDegToRad * 0.5;
    const double s = std::sin(half) / length;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
            static_cast<float>(std::cos(half))};
}

// Turns z onto forward exactly and y as near to upwards as that allows; upwards need not be
// perpendicular to forward or of unit length.
Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards)
{
    const Vector3 zAxis = forward.normalized();
    if (zAxis.sqrMagnitude() == 0.0f) return identity();
    Vector3 xAxis = Vector3::Cross(upwards, zAxis);
    // With upwards zero or parallel to forward nothing fixes the roll, so the shortest turn from
    // the default forward direction is used.
    if (xAxis.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), zAxis);
    xAxis = xAxis / xAxis.magnitude();
    // Both factors are perpendicular unit vectors, so this product needs no normalising. The order
    // z, x matters: swapped, it would point y downwards.
    const Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    return QuaternionFromBasis(xAxis, yAxis, zAxis);
}

// Finds the shortest turn without trigonometry: the cross product with 1 + cosine as w is the
// wanted quaternion times twice the cosine of the half angle, and normalising removes that factor.
// From right to up the raw value is (0, 0, 1, 1), which becomes (0, 0, 0.7071, 0.7071), 90 degrees
// about z.
Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection)
{
    const Vector3 from = fromDirection.normalized();
    const Vector3 to = toDirection.normalized();
    if (from.sqrMagnitude() == 0.0f || to.sqrMagnitude() == 0.0f) return identity();
    const float cosine = Vector3::Dot(from, to);
    // Directions within about 0.08 degrees count as equal.
    if (cosine >= 1.0f - 1e-6f) return identity();
    // Here both the cross product and 1 + cosine approach zero, leaving nothing to normalise.
    if (cosine <= -1.0f + 1e-6f) {   // opposite: half a turn about any perpendicular
        Vector3 axis = Vector3::Cross(Vector3::right(), from);
        // The first product vanishes when from lies along x; up is then certainly not parallel to
        // it.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), from);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = Vector3::Cross(from, to);
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + cosine).normalized();
}

// For a unit quaternion this is just the conjugate; dividing by the squared length makes it right
// for other lengths too, so (0, 0, 0, 2) gives (0, 0, 0, 0.5).
Quaternion Quaternion::Inverse(const Quaternion& rotation)
{
    const float sqrLength = Dot(rotation, rotation);
    const Quaternion conjugate(-rotation.x, -rotation.y, -rotation.z, rotation.w);
    if (sqrLength == 0.0f) return conjugate;
    return Scaled(conjugate, 1.0f / sqrLength);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Turns at an even rate and expects unit inputs, because their dot product is taken as the cosine
// of the angle between them. A t outside 0 to 1 carries on past the ends.
Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    double cosine = Dot(a, b);
    // A negative dot means b lies on the far side; its negation is the same rotation reached by
    // the shorter way.
    const Quaternion end = cosine < 0.0 ? Negated(b) : b;
    cosine = std::fabs(cosine);
    // The sine below would also approach zero and make the weights inaccurate.
    if (cosine > 0.9995) return LerpUnclamped(a, end, t);   // nearly equal: the chord is the arc
    const double angle = std::acos(Mathf::Min(static_cast<float>(cosine), 1.0f));
    const double sine = std::sin(angle);
    const auto weightA = static_cast<float>(std::sin((1.0 - t) * angle) / sine);
    const auto weightB = static_cast<float>(std::sin(t * angle) / sine);
    return Sum(Scaled(a, weightA), Scaled(end, weightB)).normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Blends along the straight chord and normalises, which is cheaper than Slerp but turns faster in
// the middle than at the ends.
Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    const Quaternion end = Dot(a, b) < 0.0f ? Negated(b) : b;
    return Sum(Scaled(a, 1.0f - t), Scaled(end, t)).normalized();
}

// Rotations closer than about 0.16 degrees (dot above 1 - 1e-6) read 0, the same tolerance as operator==.
float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    // The absolute value treats q and -q as one rotation, which keeps the result within 0 to 180
    // degrees.
    const float cosine = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    if (cosine > 1.0f - 1e-6f) return 0.0f;
    return std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    // Returning here also keeps the zero angle out of the division below.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 prevents overshoot; a
    // negative limit gives a negative t and turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}
