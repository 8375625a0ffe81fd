// Wheel colliders: the probe, the suspension solve and the optional tire friction described in
// platform/wheel_collider.h. Nothing here allocates: every wheel's state lives in its WheelState.
#include <algorithm>
#include <cmath>

#include "platform/physics/world_core.h"

namespace physics_detail {

namespace {
constexpr float kTwoPi = 6.2831853f;

// Sum w_i = mass and sum w_i * (x_i, z_i) = 0 with the least sum of w_i^2: w_i = l0 + l1 * x_i + l2 * z_i.
// A row or column of the system that degenerates (wheels on one line) is dropped.
void Distribute(const float* x, const float* z, float* weights, int count, float mass)
{
    float sx = 0, sz = 0, sxx = 0, sxz = 0, szz = 0;
    for (int i = 0; i < count; ++i) {
        sx += x[i];
        sz += z[i];
        sxx += x[i] * x[i];
        sxz += x[i] * z[i];
        szz += z[i] * z[i];
    }
    const float n = static_cast<float>(count);
    float l0 = mass / n, l1 = 0.0f, l2 = 0.0f;
    const float det = n * (sxx * szz - sxz * sxz) - sx * (sx * szz - sxz * sz) + sz * (sx * sxz - sxx * sz);
    const float scale = std::max(1e-6f, n * (sxx + szz) * (sxx + szz));
    if (std::abs(det) > 1e-6f * scale) {
        l0 = mass * (sxx * szz - sxz * sxz) / det;
        l1 = mass * -(sx * szz - sz * sxz) / det;
        l2 = mass * (sx * sxz - sz * sxx) / det;
    } else if (const float detZ = n * szz - sz * sz; std::abs(detZ) > 1e-6f * std::max(1e-6f, n * szz)) {
        l0 = mass * szz / detZ;
        l2 = -mass * sz / detZ;
    } else if (const float detX = n * sxx - sx * sx; std::abs(detX) > 1e-6f * std::max(1e-6f, n * sxx)) {
        l0 = mass * sxx / detX;
        l1 = -mass * sx / detX;
    }
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        weights[i] = std::max(0.0f, l0 + l1 * x[i] + l2 * z[i]);
        total += weights[i];
    }
    for (int i = 0; i < count; ++i) weights[i] = total > 0.0f ? weights[i] * mass / total : mass / n;
}

btVector3 PointVelocity(const BodyState* body, const btVector3& point)
{
    if (!body || !body->inWorld) return btVector3(0, 0, 0);
    const btRigidBody& bt = *body->body;
    return bt.getVelocityInLocalPoint(point - bt.getCenterOfMassPosition());
}

// The brake holds the wheel against its spin, never turning it past rest.
float Brake(float spin, float brakeTorque, float inertia, float step)
{
    const float change = step * std::max(0.0f, brakeTorque) / inertia;
    if (std::abs(spin) <= change) return 0.0f;
    return spin - std::copysign(change, spin);
}
}   // namespace

void WorldCore::UpdateSprungMasses(BodyState& body)
{
    constexpr int kMaxWheels = 32;
    const int count = std::min(static_cast<int>(body.wheels.size()), kMaxWheels);
    if (count == 0) return;
    float x[kMaxWheels], z[kMaxWheels], weights[kMaxWheels];
    const btRigidBody& bt = *body.body;
    const btMatrix3x3 toLocal = bt.getWorldTransform().getBasis().transpose();
    const btVector3 center = bt.getCenterOfMassPosition();
    for (int i = 0; i < count; ++i) {
        const WheelCollider& wheel = *body.wheels[static_cast<std::size_t>(i)]->owner;
        const btVector3 local = toLocal * (ToBt(wheel.transform().TransformPoint(wheel.center)) - center);
        x[i] = local.x();
        z[i] = local.z();
    }
    const float mass = body.owner->isKinematic() ? 0.0f : body.owner->mass();
    Distribute(x, z, weights, count, mass);
    for (int i = 0; i < count; ++i) body.wheels[static_cast<std::size_t>(i)]->sprungMass = weights[i];
}

void WorldCore::SimulateWheels(float step)
{
    for (auto& entry : bodies) {
        BodyState& body = *entry;
        if (body.wheels.empty() || !body.inWorld) continue;
        btRigidBody& bt = *body.body;
        const bool dynamic = !body.owner->isKinematic();
        bool keepAwake = false;
        for (const WheelState* wheel : body.wheels) keepAwake = keepAwake || wheel->owner->motorTorque != 0.0f;
        if (dynamic && keepAwake) bt.activate(true);
        if (dynamic && !bt.isActive()) continue;   // asleep: the wheels keep their last hit
        UpdateSprungMasses(body);
        for (WheelState* wheel : body.wheels) SolveWheel(*wheel, step);
    }
    for (auto& entry : wheels) {
        if (!entry->body) SolveWheel(*entry, step);
    }
}

void WorldCore::SolveWheel(WheelState& state, float step)
{
    WheelCollider& wheel = *state.owner;
    const Transform& transform = wheel.transform();
    const Quaternion rotation = transform.rotation();
    const Vector3 up = rotation * Vector3::up();
    const Vector3 origin = wheel.center.Equals(Vector3::zero()) ? transform.position() : transform.TransformPoint(wheel.center);
    const float travel = std::max(wheel.suspensionDistance, 1e-4f);
    const float radius = std::max(wheel.radius, 1e-4f);
    const float inertia = std::max(0.5f * wheel.mass * radius * radius, 1e-4f);
    if (!state.body) state.sprungMass = 0.0f;

    QueryFilter filter;
    filter.layerMask = layerMasks[static_cast<std::size_t>(wheel.gameObject().layer() & 31)];
    filter.hitTriggers = false;
    filter.ignoreBody = state.body;
    filter.acceptStartOverlap = true;
    RawHit raw;
    float drop = 0.0f;   // distance from the centre to the hit point along -up
    bool grounded = false;
    if (wheel.castMode == WheelCastMode::Sphere) {
        const btSphereShape probe(radius);
        const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
        const btTransform to(btQuaternion::getIdentity(), ToBt(origin - up * travel));
        grounded = SweepClosest(probe, from, to, filter, raw);
        drop = raw.fraction * travel + radius;
        raw.point = ToBt(origin - up * drop);
    } else {
        grounded = ProbeRay(ToBt(origin), ToBt(origin - up * (travel + radius)), filter, raw);
        drop = raw.fraction * (travel + radius);
    }
    const Vector3 rolling = wheel.steerAngle == 0.0f
                                ? rotation * Vector3::forward()
                                : rotation * (Quaternion::AngleAxis(wheel.steerAngle, Vector3::up()) * Vector3::forward());

    if (!grounded) {
        state.grounded = false;
        state.compression = 0.0f;
        state.hit = WheelHit{};
        state.hitCollider.reset();
        state.centerWorld = origin - up * travel;
        state.angularVelocity += step * (wheel.motorTorque - wheel.wheelDampingRate * state.angularVelocity) / inertia;
        state.angularVelocity = Brake(state.angularVelocity, wheel.brakeTorque, inertia, step);
        state.spinAngle = Mathf::Repeat(state.spinAngle + state.angularVelocity * step * Mathf::Rad2Deg, 360.0f);
        return;
    }

    const float rawCompression = 1.0f - (drop - radius) / travel;
    const btVector3 point = raw.point;
    const Vector3 normal = FromBt(raw.normal).normalized();
    BodyState* ground = raw.collider->body;
    const btVector3 relative = PointVelocity(state.body, point) - PointVelocity(ground, point);
    // How fast the drop along the wheel's axis shrinks: the approach towards the ground plane, seen along the
    // axis. Speed along the ground does not compress a tilted suspension.
    const float facing = std::max(Vector3::Dot(up, normal), 0.1f);
    const float closing = -relative.dot(ToBt(normal)) / facing;

    // Spring and damper at the end of the step (implicit Euler on the sprung mass): see wheel_collider.h.
    const float k = std::max(0.0f, wheel.suspensionSpring.spring);
    const float c = std::max(0.0f, wheel.suspensionSpring.damper);
    const float m = state.sprungMass;
    const float x = (rawCompression - wheel.suspensionSpring.targetPosition) * travel;
    float force = k * x + c * closing;
    if (m > 1e-6f) {
        const float settled = (closing - step * k * x / m) / (1.0f + step * (c + k * step) / m);
        force = m * gravity.magnitude() + k * x + (c + k * step) * settled;
    }

    Vector3 forward = Vector3::ProjectOnPlane(rolling, normal).normalized();
    if (forward.sqrMagnitude() == 0.0f) forward = Vector3::ProjectOnPlane(rotation * Vector3::forward(), normal).normalized();
    const Vector3 sideways = Vector3::Cross(normal, forward).normalized();

    state.grounded = true;
    state.compression = Mathf::Clamp01(rawCompression);
    state.hit.point = FromBt(point);
    state.hit.normal = normal;
    state.hit.forwardDir = forward;
    state.hit.sidewaysDir = sideways;
    state.hit.force = force;
    state.hit.forwardSlip = 0.0f;
    state.hit.sidewaysSlip = 0.0f;
    state.hitCollider = raw.collider->owner;
    state.centerWorld = origin - up * (travel * (1.0f - state.compression));

    const btVector3 springPush = ToBt(up) * std::max(0.0f, force);
    btVector3 push(0, 0, 0);

    // Tire friction of the wheel's own, for bodies that do not compute theirs.
    const float forwardSpeed = relative.dot(ToBt(forward));
    const float lateralSpeed = relative.dot(ToBt(sideways));
    const float normalForce = std::max(0.0f, force);
    if (wheel.forwardFriction.stiffness > 0.0f) {
        const float bodySpeed = state.body ? state.body->body->getLinearVelocity().length() : 0.0f;
        const int steps = std::clamp(bodySpeed < wheel.substepThreshold ? wheel.substepsBelow : wheel.substepsAbove, 1, 100);
        const float h = step / static_cast<float>(steps);
        const float groundSpin = forwardSpeed / radius;
        float total = 0.0f;
        float slip = 0.0f;
        for (int i = 0; i < steps; ++i) {
            slip = (state.angularVelocity * radius - forwardSpeed) / std::max(std::abs(forwardSpeed), 1.0f);
            float traction = std::copysign(wheel.forwardFriction.Evaluate(slip) * wheel.forwardFriction.stiffness *
                                               normalForce, slip);
            // Friction brings the wheel's surface to the ground's speed and no further.
            float spin = state.angularVelocity - h * traction * radius / inertia;
            if ((state.angularVelocity - groundSpin) * (spin - groundSpin) < 0.0f) {
                traction = (state.angularVelocity - groundSpin) * inertia / (h * radius);
                spin = groundSpin;
            }
            spin += h * (wheel.motorTorque - wheel.wheelDampingRate * spin) / inertia;
            state.angularVelocity = Brake(spin, wheel.brakeTorque, inertia, h);
            total += traction;
        }
        push += ToBt(forward) * (total / static_cast<float>(steps));
        state.hit.forwardSlip = slip;
    } else {
        state.angularVelocity = forwardSpeed / radius;
    }
    if (wheel.sidewaysFriction.stiffness > 0.0f) {
        const float slip = lateralSpeed / std::max(std::abs(forwardSpeed), 1.0f);
        float side = wheel.sidewaysFriction.Evaluate(slip) * wheel.sidewaysFriction.stiffness * normalForce;
        if (m > 1e-6f) side = std::min(side, m * std::abs(lateralSpeed) / step);
        push -= ToBt(sideways) * std::copysign(side, lateralSpeed);
        state.hit.sidewaysSlip = slip;
    }
    state.spinAngle = Mathf::Repeat(state.spinAngle + state.angularVelocity * step * Mathf::Rad2Deg, 360.0f);

    const btVector3 tirePoint = point + ToBt(up) * wheel.forceAppPointDistance;
    if (state.body && !state.body->owner->isKinematic()) {
        btRigidBody& bt = *state.body->body;
        bt.applyForce(springPush, point - bt.getCenterOfMassPosition());
        bt.applyForce(push, tirePoint - bt.getCenterOfMassPosition());
    }
    if (ground && ground != state.body && !ground->owner->isKinematic()) {
        btRigidBody& bt = *ground->body;
        bt.applyForce(-springPush, point - bt.getCenterOfMassPosition());
        bt.applyForce(-push, tirePoint - bt.getCenterOfMassPosition());
        bt.activate();
    }
}

}   // namespace physics_detail

// ---- the component ----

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
    hit.collider = wheel->hitCollider.get();
    return true;
}

float WheelCollider::rpm() const
{
    return wheel ? wheel->angularVelocity * 60.0f / physics_detail::kTwoPi : 0.0f;
}

float WheelCollider::sprungMass() const
{
    return wheel ? wheel->sprungMass : 0.0f;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const
{
    const Transform& t = transform();
    const Quaternion base = t.rotation();
    position = wheel && (wheel->grounded || wheel->centerWorld.sqrMagnitude() > 0.0f)
                   ? wheel->centerWorld
                   : t.TransformPoint(center) - base * Vector3::up() * suspensionDistance;
    const float spin = wheel ? wheel->spinAngle : 0.0f;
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
    for (physics_detail::WheelState* other : wheel->body->wheels) apply(*other->owner);
}
