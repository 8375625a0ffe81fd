// platform/math.h: the value types game code computes with: vectors, rotations, matrices, planes, rays, rects,
// boxes and the scalar helpers of Mathf. The world is left-handed with y up and z forward; angles are degrees
// (rotations) and radians only where a name says so. Everything is single precision and never built with
// fast-math: signed zero and the infinities are part of the contract.
//
// Equality of vectors, quaternions and matrices is approximate (see each operator==); Equals() is exact.
// Text forms are invariant (dot as decimal point) and round half away from zero on the exact binary value.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Mathf {

inline constexpr float kPI = 3.14159265358979f;
inline constexpr float Deg2Rad = kPI * 2.0f / 360.0f;
inline constexpr float Rad2Deg = 1.0f / Deg2Rad;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();   // smallest positive subnormal

constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
constexpr int Abs(int value) { return value < 0 ? -value : value; }
constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
constexpr int Min(int a, int b) { return a < b ? a : b; }
constexpr int Max(int a, int b) { return a > b ? a : b; }
constexpr float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }   // +1 for zero
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
// Cubic ease between from and to (t clamped to 0..1).
constexpr float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

inline float Sqrt(float f) { return std::sqrt(f); }
inline float Pow(float f, float p) { return std::pow(f, p); }
inline float Exp(float power) { return std::exp(power); }
inline float Log(float f) { return std::log(f); }
inline float Log(float f, float base) { return std::log(f) / std::log(base); }
inline float Log10(float f) { return std::log10(f); }
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Tan(float radians) { return std::tan(radians); }
inline float Asin(float f) { return std::asin(f); }
inline float Acos(float f) { return std::acos(f); }
inline float Atan(float f) { return std::atan(f); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }

// |a - b| < max(1e-6 * max(|a|, |b|), 8 * Epsilon).
inline bool Approximately(float a, float b)
{
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// t wrapped into [0, length]. A zero length gives 0 rather than NaN.
inline float Repeat(float t, float length)
{
    if (length == 0.0f) return 0.0f;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bounced back and forth between 0 and length.
inline float PingPong(float t, float length)
{
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}
// Shortest difference from current to target, in (-180, 180].
inline float DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta)
{
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Critically damped spring towards target. The velocity is the caller's state between calls; maxSpeed limits
// how far the spring may pull per smoothTime; it never overshoots (on arrival the velocity is zeroed). The step
// length is explicit, unlike the implicit frame delta elsewhere: pass the frame's delta time.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
// The same for angles in degrees: the target is first moved to within 180 degrees of current.
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                      float maxSpeed = Infinity);

// Rounding ties to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2). Results outside int saturate; NaN gives 0.
// This is the one rounding rule of the engine: colour bytes, RoundToInt and decimal rounding all use it.
int RoundHalfToEven(float value);
// value * 10^decimals rounded half to even, divided back (decimals 0..15). 2.5 -> 2, 0.125 at 2 -> 0.12.
double RoundHalfToEven(double value, int decimals);
float Round(float f);   // half to even, as a float
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);

constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
int NextPowerOfTwo(int value);      // smallest power of two >= value; 0 for 0
int ClosestPowerOfTwo(int value);   // the nearer of the powers below and above; ties go up

// sRGB transfer curve, per channel value in 0..1.
float GammaToLinearSpace(float value);
float LinearToGammaSpace(float value);

// Smooth 2-D gradient noise with values in 0..1 (0.5 on whole-number coordinates). Same on every machine.
float PerlinNoise(float x, float y);

}   // namespace Mathf

struct Vector3;

// Indexing past a vector's last component is a programmer error; it asserts in debug builds and then reads
// the last component.
void MathIndexOutOfRange(int index, int size);

// The squared distance below which two vectors count as equal: (1e-5)^2.
inline constexpr float kVectorEqualitySqrDistance = 1e-5f * 1e-5f;

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float newX, float newY) : x(newX), y(newY) {}

    float& operator[](int index);
    float operator[](int index) const;
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const;   // zero when the length is <= 1e-5
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY) { x = newX; y = newY; }
    bool Equals(const Vector2& other) const { return x == other.x && y == other.y; }
    std::string ToString(int decimals = 2) const;   // "(x, y)"

    constexpr Vector2& operator+=(Vector2 b) { x += b.x; y += b.y; return *this; }
    constexpr Vector2& operator-=(Vector2 b) { x -= b.x; y -= b.y; return *this; }
    constexpr Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
    constexpr Vector2& operator/=(float d) { x /= d; y /= d; return *this; }

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static float Angle(Vector2 from, Vector2 to);         // 0..180 degrees
    static float SignedAngle(Vector2 from, Vector2 to);   // counter-clockwise positive
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);
    static constexpr Vector2 Perpendicular(Vector2 direction) { return {-direction.y, direction.x}; }
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float deltaTime, float maxSpeed = Mathf::Infinity);
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < kVectorEqualitySqrDistance; }
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
constexpr Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float newX, float newY, float newZ = 0.0f) : x(newX), y(newY), z(newZ) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}   // implicit, z = 0
    constexpr operator Vector2() const { return {x, y}; }       // implicit, drops z

    float& operator[](int index);
    float operator[](int index) const;
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const;   // zero when the length is <= 1e-5
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }
    bool Equals(const Vector3& other) const { return x == other.x && y == other.y && z == other.z; }
    std::string ToString(int decimals = 2) const;   // "(x, y, z)"

    constexpr Vector3& operator+=(const Vector3& b) { x += b.x; y += b.y; z += b.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    constexpr Vector3& operator*=(float d) { x *= d; y *= d; z *= d; return *this; }
    constexpr Vector3& operator/=(float d) { x /= d; y /= d; z /= d; return *this; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 negativeInfinity()
    {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b);
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Spherical interpolation of directions and lengths (t clamped).
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal);             // zero for a zero normal
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);   // vector for a zero normal
    static float Angle(const Vector3& from, const Vector3& to);   // 0..180 degrees
    // Angle from -> to, negative when it turns clockwise seen from the tip of axis (left-handed).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    static Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float deltaTime, float maxSpeed = Mathf::Infinity);
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
constexpr bool operator==(const Vector3& a, const Vector3& b)
{
    return (a - b).sqrMagnitude() < kVectorEqualitySqrDistance;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }
constexpr Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float newX, float newY, float newZ, float newW = 0.0f) : x(newX), y(newY), z(newZ), w(newW) {}
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}   // implicit, w = 0
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}         // implicit
    constexpr operator Vector3() const { return {x, y, z}; }                   // implicit, drops w
    constexpr operator Vector2() const { return {x, y}; }                      // implicit

    float& operator[](int index);
    float operator[](int index) const;
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const;   // zero when the length is <= 1e-5
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }
    bool Equals(const Vector4& other) const { return x == other.x && y == other.y && z == other.z && w == other.w; }
    std::string ToString(int decimals = 2) const;   // "(x, y, z, w)"

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    static constexpr float Dot(const Vector4& a, const Vector4& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b);
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static Vector4 Project(const Vector4& vector, const Vector4& onNormal);
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
constexpr bool operator==(const Vector4& a, const Vector4& b)
{
    return (a - b).sqrMagnitude() < kVectorEqualitySqrDistance;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }
constexpr Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }

// A unit quaternion is a rotation. Composition reads right to left: (a * b) * v == a * (b * v).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float newX, float newY, float newZ, float newW) : x(newX), y(newY), z(newZ), w(newW) {}

    float& operator[](int index);
    float operator[](int index) const;
    // Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) is this rotation.
    Vector3 eulerAngles() const;
    Quaternion normalized() const;   // identity when the length is about zero
    void Normalize() { *this = normalized(); }
    // Angle in degrees (0..360) and unit axis; identity gives 0 about (1, 0, 0).
    void ToAngleAxis(float& angle, Vector3& axis) const;
    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }
    bool Equals(const Quaternion& other) const
    {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }
    std::string ToString(int decimals = 5) const;   // "(x, y, z, w)"

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees: roll about z first, then pitch about x, then yaw about y (all about the fixed axes).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    static Quaternion AngleAxis(float angle, const Vector3& axis);   // identity for a zero axis
    // Rotation whose forward (z) is along forward and whose up is as close to upwards as it can be.
    // A zero forward gives identity; an upwards parallel to forward is replaced by the shortest turn.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
    static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
    static Quaternion Inverse(const Quaternion& rotation);
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);   // shortest arc, t clamped
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);   // normalised lerp, t clamped
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static float Angle(const Quaternion& a, const Quaternion& b);   // degrees, 0..180
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates point by rotation (which should be unit length).
constexpr Vector3 operator*(const Quaternion& rotation, const Vector3& point)
{
    const float x2 = rotation.x * 2.0f, y2 = rotation.y * 2.0f, z2 = rotation.z * 2.0f;
    const float xx = rotation.x * x2, yy = rotation.y * y2, zz = rotation.z * z2;
    const float xy = rotation.x * y2, xz = rotation.x * z2, yz = rotation.y * z2;
    const float wx = rotation.w * x2, wy = rotation.w * y2, wz = rotation.w * z2;
    return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
            (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
            (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}
// Two rotations are equal when their dot product exceeds 1 - 1e-6 (q and -q are not equal).
constexpr bool operator==(const Quaternion& a, const Quaternion& b) { return Quaternion::Dot(a, b) > 1.0f - 1e-6f; }
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

// Column vectors, stored column-major (m[column * 4 + row]), as OpenGL takes them. The default is all zero.
struct Matrix4x4 {
    float m[16] = {};

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity()
    {
        Matrix4x4 result;
        result.m[0] = result.m[5] = result.m[10] = result.m[15] = 1.0f;
        return result;
    }
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& vector);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& vector);
    // Right-handed view space looking down -z into OpenGL clip space (depth -1..1). fov is vertical, in degrees.
    // A volume without extent (zNear == zFar, zero aspect or fov 0) gives the zero matrix rather than NaN.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world matrix of something at from that looks at to (z towards to, y as close to up as it can be).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    Matrix4x4 inverse() const;   // all zero when the matrix is singular
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;
    Quaternion rotation() const;   // rotation part of a TRS matrix
    Vector3 lossyScale() const;    // column lengths, negative x when the matrix mirrors
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    Vector4 GetColumn(int index) const;
    void SetColumn(int index, const Vector4& column);
    Vector4 GetRow(int index) const;
    void SetRow(int index, const Vector4& row);
    // With the projective divide (a point at w = 0 is returned undivided).
    Vector3 MultiplyPoint(const Vector3& point) const;
    Vector3 MultiplyPoint3x4(const Vector3& point) const;   // affine: ignores the bottom row
    Vector3 MultiplyVector(const Vector3& vector) const;    // no translation
    bool Equals(const Matrix4x4& other) const;
    std::string ToString(int decimals = 5) const;   // four tab-separated rows
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);   // column by column, as Vector4 equality
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

// A ray: origin and unit direction (normalised on construction).
struct Ray {
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    Ray(const Vector3& newOrigin, const Vector3& newDirection) : origin(newOrigin), direction(newDirection.normalized())
    {
    }
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    std::string ToString() const;   // "Origin: (x, y, z), Dir: (x, y, z)"
};

// The points p with Dot(normal, p) + distance == 0; normal is unit length. The positive side is where it points.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    Plane() = default;
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    Plane(const Vector3& inNormal, float d);
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);   // clockwise seen from the positive side

    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }
    Plane flipped() const { return {-normal, -distance}; }
    void Flip() { *this = flipped(); }
    // Distance along the ray to the plane. False (enter 0) when parallel; false with a negative enter when the
    // plane lies behind the ray.
    bool Raycast(const Ray& ray, float& enter) const;
    std::string ToString() const;   // "(normal:(x, y, z), distance:d)"
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float newX, float newY, float newWidth, float newHeight)
        : x(newX), y(newY), width(newWidth), height(newHeight)
    {
    }
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax)
    {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    // A negative width or height turns the rect inside out: xMax() < xMin(), and it contains nothing.
    constexpr float xMin() const { return x; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMin() const { return y; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    // Min edges are inside, max edges outside.
    constexpr bool Contains(Vector2 point) const
    {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    constexpr bool Overlaps(const Rect& other) const
    {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }
    constexpr bool operator==(const Rect& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
    std::string ToString() const;   // "(x:0.00, y:0.00, width:0.00, height:0.00)"
};

// Axis-aligned box.
struct Bounds {
    Vector3 center;
    Vector3 extents;   // half the size

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& newCenter, const Vector3& size) : center(newCenter), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& bounds);
    void Expand(float amount);   // grows the size (not the extents) by amount on every axis
    bool Contains(const Vector3& point) const;   // faces included
    bool Intersects(const Bounds& bounds) const;   // touching counts
    bool IntersectRay(const Ray& ray, float& distance) const;   // distance 0 when the origin is inside
    Vector3 ClosestPoint(const Vector3& point) const;   // point itself when inside
    float SqrDistance(const Vector3& point) const;
    constexpr bool operator==(const Bounds& other) const
    {
        return center == other.center && extents == other.extents;
    }
    std::string ToString() const;   // "Center: (x, y, z), Extents: (x, y, z)"
};

// The six planes of a view frustum, pointing inwards, in the order left, right, bottom, top, near, far.
// viewProjection is projection * worldToCamera with an OpenGL-style projection.
void CalculateFrustumPlanes(const Matrix4x4& viewProjection, Plane out[6]);
// True when the box is inside or crosses all six planes (conservative: may pass boxes near a corner).
bool TestPlanesAABB(const Plane planes[6], const Bounds& bounds);
