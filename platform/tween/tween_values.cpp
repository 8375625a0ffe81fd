/*
 * Works out the values that tweens write: rounding for snapping, rotations beyond their end
 * points, and paths of offsets. ShakeOffsets and PunchOffsets build a whole path in advance, with
 * at least two swings between a leading and a closing zero. OffsetPathValue later walks such a
 * path and adds each offset to the base read by its Startup, which therefore has to run before
 * Apply.
 */
#include "platform/tween/tween_values.h"

#include <algorithm>
#include <cmath>

float SnapValue(float value) { return Mathf::Round(value); }
Vector2 SnapValue(Vector2 value) { return {Mathf::Round(value.x), Mathf::Round(value.y)}; }
Vector3 SnapValue(Vector3 value) { return {Mathf::Round(value.x), Mathf::Round(value.y), Mathf::Round(value.z)}; }
Vector4 SnapValue(Vector4 value)
{
    return {Mathf::Round(value.x), Mathf::Round(value.y), Mathf::Round(value.z), Mathf::Round(value.w)};
}

// The shortest arc from start to end; each whole increment turns once more by the full start-to-end turn.
Quaternion TweenValueTraits<Quaternion>::At(const Quaternion& start, const Quaternion& end, float fraction)
{
    // Splits off whole turns so that the slerp stays within 0 to 1: 2.25 gives 2 and 0.25, and an
    // overshoot of -0.1 gives -1 and 0.9.
    const float whole = std::floor(fraction);
    Quaternion rotation = Quaternion::SlerpUnclamped(start, end, fraction - whole);
    if (whole == 0.0f) return rotation;
    float angle = 0.0f;
    Vector3 axis;
    (end * Quaternion::Inverse(start)).normalized().ToAngleAxis(angle, axis);
    // Takes the short way round, as the slerp does: 270 degrees becomes -90.
    if (angle > 180.0f) angle -= 360.0f;
    return (Quaternion::AngleAxis(angle * whole, axis) * rotation).normalized();
}

void OffsetPathValue::Apply(float eased, int increments)
{
    (void)increments;   // a path ends where it began: loops add nothing
    const auto parts = static_cast<float>(offsets.size() - 1);
    // Clamping makes an overshooting ease rest at the ends of the path.
    const float along = Mathf::Clamp01(eased) * parts;
    // Held to the last part so that index + 1 stays inside the path. With 4 offsets, eased 1 gives
    // along 3, index 2 and within 1, which is the last offset.
    const auto index = static_cast<std::size_t>(std::min(std::floor(along), parts - 1.0f));
    const float within = along - static_cast<float>(index);
    const Vector3 offset = Vector3::LerpUnclamped(offsets[index], offsets[index + 1], within);
    const Vector3 value = base + offset;
    setter(snapping ? SnapValue(value) : value);
}

namespace {
int PathPoints(float duration, int vibrato)
{
    // The product is truncated: vibrato 10 over 0.55 seconds gives 5 points.
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

Vector3 RandomDirection(const std::function<float()>& random01)
{
    // An even spread of z together with an even turn about the z axis spreads directions evenly
    // over the sphere.
    const float z = random01() * 2.0f - 1.0f;
    const float turn = random01() * Mathf::kPI * 2.0f;
    const float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {radius * std::cos(turn), radius * std::sin(turn), z};
}

// The opposite of `previous`, turned at most maxDegrees about a random axis across it.
Vector3 TurnedBack(const Vector3& previous, float maxDegrees, const std::function<float()>& random01)
{
    const Vector3 back = -previous;
    Vector3 axis = Vector3::Cross(back, RandomDirection(random01)).normalized();
    // The cross product is zero when the random direction lies along `back`. Up serves instead,
    // and right when `back` is itself vertical.
    if (axis == Vector3::zero()) axis = Vector3::Cross(back, Vector3::up()).normalized();
    if (axis == Vector3::zero()) axis = Vector3::right();
    const float angle = (random01() * 2.0f - 1.0f) * maxDegrees;
    return (Quaternion::AngleAxis(angle, axis) * back).normalized();
}
}  // namespace

std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                                  const std::function<float()>& random01)
{
    const int points = PathPoints(duration, vibrato);
    const float maxDegrees = Mathf::Clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> offsets;
    offsets.reserve(static_cast<std::size_t>(points) + 2);
    offsets.push_back(Vector3::zero());
    Vector3 direction = RandomDirection(random01);
    for (int i = 0; i < points; ++i) {
        if (i > 0) direction = TurnedBack(direction, maxDegrees, random01);
        // With 4 points the fading amplitudes are 1, 0.75, 0.5 and 0.25.
        const float amplitude = fadeOut ? static_cast<float>(points - i) / static_cast<float>(points) : 1.0f;
        offsets.push_back(Vector3::Scale(direction, strength) * amplitude);
    }
    offsets.push_back(Vector3::zero());
    return offsets;
}

std::vector<Vector3> PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity)
{
    const int points = PathPoints(duration, vibrato);
    const float back = Mathf::Clamp01(elasticity);
    std::vector<Vector3> offsets;
    offsets.reserve(static_cast<std::size_t>(points) + 2);
    offsets.push_back(Vector3::zero());
    for (int i = 0; i < points; ++i) {
        const float amplitude = static_cast<float>(points - i) / static_cast<float>(points);
        // Odd swings go against the punch. With 4 points and elasticity 0.5 the factors are 1,
        // -0.375, 0.5 and -0.125; elasticity 0 never swings back.
        offsets.push_back(punch * (i % 2 == 0 ? amplitude : -amplitude * back));
    }
    offsets.push_back(Vector3::zero());
    return offsets;
}
