// The wheel collider's own members: its friction curve and what the last solve left for the game to read.
#include <algorithm>
#include <cmath>

#include "platform/physics/world_core.h"

namespace {
// Reads back what the last wheel solve left in the shared WheelState, and shapes the friction
// curve that solve samples. Without a WheelState the getters fall back to false, zero or a pose
// from the transform.
constexpr float kTwoPi = 6.2831853f;
}   // namespace

// Like every part of the world, a wheel destroyed while it takes part leaves the world first.
WheelCollider::~WheelCollider()
{
    if (wheel) Collider::OnDisable();
}

// The result ignores the sign of the slip, so callers put the direction back. With extremum (0.4,
// 1) and asymptote (0.8, 0.5), a slip of 0.6 gives 0.75.
float WheelFrictionCurve::Evaluate(float slip) const
{
    const float s = std::abs(slip);
    if (s <= 0.0f) return 0.0f;
    if (s < extremumSlip) return extremumSlip > 0.0f ? extremumValue * s / extremumSlip : extremumValue;
    if (s < asymptoteSlip) {
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        return extremumValue + (asymptoteValue - extremumValue) * t;
    }
    return asymptoteValue;
}

bool WheelCollider::isGrounded() const
{
    return wheel && wheel->grounded;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const
{
    if (!wheel || !wheel->grounded) return false;
    hit = wheel->hit;
    // The solve records the collider apart from the hit, so it is filled in here.
    hit.collider = wheel->hitCollider.get();
    return true;
}

float WheelCollider::rpm() const
{
    return wheel ? wheel->angularVelocity * 60.0f / kTwoPi : 0.0f;
}

float WheelCollider::sprungMass() const
{
    return wheel ? wheel->sprungMass : 0.0f;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const
{
    const Transform& t = transform();
    const Quaternion base = t.rotation();
    // An airborne wheel whose centre is exactly zero counts as unsolved and hangs at full travel.
    position = wheel && (wheel->grounded || wheel->centerWorld.sqrMagnitude() > 0.0f)
                   ? wheel->centerWorld
                   : t.TransformPoint(center) - base * Vector3::up() * suspensionDistance;
    const float spin = wheel ? wheel->spinAngle : 0.0f;
    // Spin applies first, about the axle, then steering turns that axle.
    rotation = base * Quaternion::AngleAxis(steerAngle, Vector3::up()) * Quaternion::AngleAxis(spin, Vector3::right());
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold)
{
    const auto apply = [&](WheelCollider& each) {
        each.substepThreshold = speedThreshold;
        each.substepsBelow = std::max(1, stepsBelowThreshold);
        each.substepsAbove = std::max(1, stepsAboveThreshold);
    };
    apply(*this);
    if (!wheel || !wheel->body) return;
    // Wheels that join the body later keep their own settings.
    for (physics_detail::WheelState* other : wheel->body->wheels) apply(*other->owner);
}
