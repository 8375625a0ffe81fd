// Vector2, Vector3 and Vector4: the operations that need a square root, a branch or text.
#include <cassert>

#include "platform/math.h"
#include "platform/math/fixed_text.h"

namespace {

// Below this length a vector has no direction and normalises to zero.
constexpr float kNormalizeEpsilon = 1e-5f;
// Below this squared length a normal has no direction for projections.
constexpr float kProjectSqrEpsilon = std::numeric_limits<float>::epsilon();

// Rounding can push the cosine of parallel vectors slightly past 1, where acos would return NaN.
float ClampedAcosDegrees(float cosine) { return std::acos(Mathf::Clamp(cosine, -1.0f, 1.0f)) * Mathf::Rad2Deg; }

// The damped-spring step of the vector SmoothDamp forms (the scalar one is Mathf::SmoothDamp). The change is
// limited by length, not per component, and the result snaps to the target once it has passed it.
template <int N>
void SmoothDampComponents(const float* current, const float* target, float* velocity, float* output,
                          float smoothTime, float deltaTime, float maxSpeed)
{
    // The lower bound keeps the division below finite for a smooth time of zero.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e to the power -x: at x = 1 it gives 0.3683 against 0.3679. It falls towards 0
    // for large x, so a long time step settles instead of blowing up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    float change[N];
    float sqrLength = 0.0f;
    for (int i = 0; i < N; ++i) {
        change[i] = current[i] - target[i];
        sqrLength += change[i] * change[i];
    }
    const float maxChange = maxSpeed * smoothTime;
    // Comparing squares saves the root in the usual case. With maxSpeed 10 and smoothTime 0.5 the
    // limit is 5, and a change of (6, 8), length 10, becomes (3, 4): shorter, but in the same
    // direction.
    if (sqrLength > maxChange * maxChange) {
        const float length = std::sqrt(sqrLength);
        for (float& c : change) c = c / length * maxChange;
    }

    // Sums up over the components the dot product of the way to the target and the way beyond it.
    // One component may pass its target without ending the motion; only the sum decides.
    float overshoot = 0.0f;
    for (int i = 0; i < N; ++i) {
        // Equals the real target unless the change was shortened above.
        const float clampedTarget = current[i] - change[i];
        // Needs the velocity from before this step, so it must come ahead of the update on the
        // next line.
        const float temp = (velocity[i] + omega * change[i]) * deltaTime;
        velocity[i] = (velocity[i] - omega * temp) * exp;
        output[i] = clampedTarget + (change[i] + temp) * exp;
        // Reads current after output is written, so the two arrays must not overlap. It measures
        // against the real target, not the shortened one.
        overshoot += (target[i] - current[i]) * (output[i] - target[i]);
    }
    // The velocity is cleared as well, or the next call would carry the vector away from the
    // target again.
    if (overshoot > 0.0f) {
        for (int i = 0; i < N; ++i) {
            output[i] = target[i];
            velocity[i] = 0.0f;
        }
    }
}

}   // namespace

// Stops the program only where assertions are enabled. With NDEBUG it returns, and the index
// operators go on to their last component.
void MathIndexOutOfRange(int index, int size)
{
    assert(index >= 0 && index < size && "vector or quaternion index out of range");
    (void)index;
    (void)size;
}

float& Vector2::operator[](int index)
{
    if (index == 0) return x;
    if (index != 1) MathIndexOutOfRange(index, 2);
    return y;
}

// Reuses the branches of the other form; returning a copy keeps the const object unchanged.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

// A vector of length 1e-5 or less gives zero, so a caller that needs a direction must test for
// that.
Vector2 Vector2::normalized() const
{
    const float length = magnitude();
    return length > kNormalizeEpsilon ? *this / length : zero();
}

std::string Vector2::ToString(int decimals) const
{
    return "(" + FormatFixed(x, decimals) + ", " + FormatFixed(y, decimals) + ")";
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

// From (0, 0) towards (3, 4) with a step of 2, the distance is 5 and the result is (1.2, 1.6). A
// negative step moves away from the target.
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta)
{
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // Returning the target itself gives an exact arrival, so callers can compare for equality, and
    // keeps zero out of the division. The sign is tested first because squaring would make a
    // negative step look like a positive one.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

// The result is unsigned, 0 to 180 degrees, and the inputs need not be unit vectors.
float Vector2::Angle(Vector2 from, Vector2 to)
{
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A vector without length has no angle; 0 is returned instead of dividing by zero.
    if (denominator < 1e-15f) return 0.0f;
    return ClampedAcosDegrees(Dot(from, to) / denominator);
}

// The cross term is positive when to lies counter-clockwise of from, so (1, 0) to (0, 1) gives +90
// and the reverse -90.
float Vector2::SignedAngle(Vector2 from, Vector2 to)
{
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength)
{
    const float sqrLength = vector.sqrMagnitude();
    // A zero vector always leaves here, so the division below never sees a zero length.
    if (sqrLength <= maxLength * maxLength) return vector;
    return vector / std::sqrt(sqrLength) * maxLength;
}

// inNormal must have unit length, as nothing here divides by it. (1, -1) against (0, 1) has dot -1
// and comes back as (1, 1).
Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal)
{
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

// currentVelocity carries the motion from one call to the next, so the caller must keep it and
// pass it back unchanged.
Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float deltaTime, float maxSpeed)
{
    const float from[2] = {current.x, current.y};
    const float to[2] = {target.x, target.y};
    float velocity[2] = {currentVelocity.x, currentVelocity.y};
    float output[2];
    SmoothDampComponents<2>(from, to, velocity, output, smoothTime, deltaTime, maxSpeed);
    currentVelocity = {velocity[0], velocity[1]};
    return {output[0], output[1]};
}

float& Vector3::operator[](int index)
{
    if (index == 0) return x;
    if (index == 1) return y;
    if (index != 2) MathIndexOutOfRange(index, 3);
    return z;
}

float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

Vector3 Vector3::normalized() const
{
    const float length = magnitude();
    return length > kNormalizeEpsilon ? *this / length : zero();
}

std::string Vector3::ToString(int decimals) const
{
    return "(" + FormatFixed(x, decimals) + ", " + FormatFixed(y, decimals) + ", " + FormatFixed(z, decimals) + ")";
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

// Turns the direction evenly while the length changes linearly. Halfway from (2, 0, 0) to (0, 4,
// 0) the length is 3 at 45 degrees, about (2.12, 2.12, 0).
Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t)
{
    t = Mathf::Clamp01(t);
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    // Without a direction at one end there is no arc to follow, so the straight line is used.
    if (lengthA < kNormalizeEpsilon || lengthB < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 unitA = a / lengthA;
    const Vector3 unitB = b / lengthB;
    const float angle = std::acos(Mathf::Clamp(Dot(unitA, unitB), -1.0f, 1.0f));
    // The cross product of nearly parallel vectors is too small to give a reliable axis.
    if (angle < 1e-6f) return LerpUnclamped(unitA, unitB, t).normalized() * length;
    Vector3 axis = Cross(unitA, unitB);
    if (axis.sqrMagnitude() < 1e-12f) {   // opposite: any perpendicular will do
        // right serves unless unitA itself lies close to the x axis, where the product would
        // nearly vanish; up is then well clear of it.
        axis = Cross(unitA, std::fabs(unitA.x) < 0.9f ? right() : up());
    }
    // The axis is not of unit length here; AngleAxis divides by its length.
    const Quaternion turn = Quaternion::AngleAxis(angle * t * Mathf::Rad2Deg, axis);
    return (turn * unitA) * length;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
{
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

// Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives 6 /
// 4 = 1.5 times the normal, which is (3, 0, 0).
Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal)
{
    const float sqrLength = Dot(onNormal, onNormal);
    if (sqrLength < kProjectSqrEpsilon) return zero();
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal)
{
    const float sqrLength = Dot(planeNormal, planeNormal);
    // With no usable normal nothing is removed. Project gives zero in that case, so the two
    // results still add up to the vector.
    if (sqrLength < kProjectSqrEpsilon) return vector;
    return vector - planeNormal * (Dot(vector, planeNormal) / sqrLength);
}

float Vector3::Angle(const Vector3& from, const Vector3& to)
{
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    return ClampedAcosDegrees(Dot(from, to) / denominator);
}

// Only the side of the axis matters, not its length: right to up about forward has a cross product
// along forward and gives +90, and the opposite axis gives -90.
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength)
{
    const float sqrLength = vector.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return vector;
    return vector / std::sqrt(sqrLength) * maxLength;
}

// Flips the part along the normal and keeps the rest; this holds only for a normal of unit length.
Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal)
{
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

// The speed limit acts on the length over all three components, so a diagonal move is no faster
// than one along an axis.
Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float deltaTime, float maxSpeed)
{
    const float from[3] = {current.x, current.y, current.z};
    const float to[3] = {target.x, target.y, target.z};
    float velocity[3] = {currentVelocity.x, currentVelocity.y, currentVelocity.z};
    float output[3];
    SmoothDampComponents<3>(from, to, velocity, output, smoothTime, deltaTime, maxSpeed);
    currentVelocity = {velocity[0], velocity[1], velocity[2]};
    return {output[0], output[1], output[2]};
}

float& Vector4::operator[](int index)
{
    if (index == 0) return x;
    if (index == 1) return y;
    if (index == 2) return z;
    if (index != 3) MathIndexOutOfRange(index, 4);
    return w;
}

float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

Vector4 Vector4::normalized() const
{
    const float length = magnitude();
    return length > kNormalizeEpsilon ? *this / length : zero();
}

std::string Vector4::ToString(int decimals) const
{
    return "(" + FormatFixed(x, decimals) + ", " + FormatFixed(y, decimals) + ", " + FormatFixed(z, decimals) +
           ", " + FormatFixed(w, decimals) + ")";
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta)
{
    const Vector4 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // As in the other vector types, a target within reach is returned exactly rather than
    // approached with a rounding error.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector4 Vector4::Project(const Vector4& vector, const Vector4& onNormal)
{
    const float sqrLength = Dot(onNormal, onNormal);
    // Gives zero instead of a huge or NaN result for a normal too short to divide by.
    if (sqrLength < kProjectSqrEpsilon) return zero();
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}
