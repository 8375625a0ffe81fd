// Wheel colliders: the probe, the suspension solve and the optional tire friction described in
// platform/wheel_collider.h, one named step each. Nothing here allocates: every wheel's state lives in its WheelState.
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/physics/world_core.h"

namespace physics_detail {

namespace {
// Bodies whose probes one walk of the broadphase gathers at once, one bit each.
constexpr std::size_t kWheelProbeBatch = 64;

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

btVector3 RayProbeEnd(const WheelFrame& frame)
{
    const float reach = frame.travel + frame.radius;
    return ToBt(frame.origin - frame.up * reach);
}

// What a grounded wheel stands on this step.
struct GroundContact {
    btVector3 point;
    Vector3 normal;
    BodyState* ground = nullptr;   // the body hit, or null for a static collider
    ColliderState* collider = nullptr;
    btVector3 relative;            // velocity of the wheel's body at the point minus the ground's
    float compression = 0.0f;      // unclamped
    float closing = 0.0f;          // how fast the drop along up shrinks, m/s
    Vector3 forward;               // the rolling direction in the ground plane
    Vector3 sideways;
};

// Nothing below: the suspension hangs at full travel and the wheel spins under its motor, damping and brake.
void SpinInTheAir(WheelState& state, const WheelFrame& frame, float step)
{
    const WheelCollider& wheel = *state.owner;
    state.grounded = false;
    state.compression = 0.0f;
    state.hit = WheelHit{};
    state.hitCollider.reset();
    state.centerWorld = frame.origin - frame.up * frame.travel;
    state.angularVelocity += step * (wheel.motorTorque - wheel.wheelDampingRate * state.angularVelocity) / frame.inertia;
    state.angularVelocity = Brake(state.angularVelocity, wheel.brakeTorque, frame.inertia, step);
    state.spinAngle = Mathf::Repeat(state.spinAngle + state.angularVelocity * step * Mathf::Rad2Deg, 360.0f);
}

GroundContact ContactOf(const WheelState& state, const WheelFrame& frame, const RawHit& raw, float drop)
{
    const WheelCollider& wheel = *state.owner;
    GroundContact contact;
    contact.compression = 1.0f - (drop - frame.radius) / frame.travel;
    contact.point = raw.point;
    contact.normal = FromBt(raw.normal).normalized();
    contact.collider = raw.collider;
    contact.ground = raw.collider->body;
    contact.relative = PointVelocity(state.body, contact.point) - PointVelocity(contact.ground, contact.point);
    // How fast the drop along the wheel's axis shrinks: the approach towards the ground plane, seen along the
    // axis. Speed along the ground does not compress a tilted suspension.
    const float facing = std::max(Vector3::Dot(frame.up, contact.normal), 0.1f);
    contact.closing = -contact.relative.dot(ToBt(contact.normal)) / facing;
    const Vector3 rolling = wheel.steerAngle == 0.0f
                                ? frame.rotation * Vector3::forward()
                                : frame.rotation * (Quaternion::AngleAxis(wheel.steerAngle, Vector3::up()) * Vector3::forward());
    contact.forward = Vector3::ProjectOnPlane(rolling, contact.normal).normalized();
    if (contact.forward.sqrMagnitude() == 0.0f) {
        contact.forward = Vector3::ProjectOnPlane(frame.rotation * Vector3::forward(), contact.normal).normalized();
    }
    contact.sideways = Vector3::Cross(contact.normal, contact.forward).normalized();
    return contact;
}

// Spring and damper at the end of the step (implicit Euler on the sprung mass): see wheel_collider.h.
float SuspensionForce(const WheelCollider& wheel, const WheelFrame& frame, const GroundContact& contact, float sprungMass,
                      float gravity, float step)
{
    const float k = std::max(0.0f, wheel.suspensionSpring.spring);
    const float c = std::max(0.0f, wheel.suspensionSpring.damper);
    const float m = sprungMass;
    const float x = (contact.compression - wheel.suspensionSpring.targetPosition) * frame.travel;
    if (!(m > 1e-6f)) return k * x + c * contact.closing;
    const float settled = (contact.closing - step * k * x / m) / (1.0f + step * (c + k * step) / m);
    return m * gravity + k * x + (c + k * step) * settled;
}

void RecordGroundHit(WheelState& state, const WheelFrame& frame, const GroundContact& contact, float force)
{
    state.grounded = true;
    state.compression = Mathf::Clamp01(contact.compression);
    state.hit.point = FromBt(contact.point);
    state.hit.normal = contact.normal;
    state.hit.forwardDir = contact.forward;
    state.hit.sidewaysDir = contact.sideways;
    state.hit.force = force;
    state.hit.forwardSlip = 0.0f;
    state.hit.sidewaysSlip = 0.0f;
    state.hitCollider = contact.collider->owner;
    state.centerWorld = frame.origin - frame.up * (frame.travel * (1.0f - state.compression));
}

// Traction of the slip ratio, integrated with the wheel's spin in sub-steps; the mean over the step.
float ForwardTraction(WheelState& state, const WheelFrame& frame, float forwardSpeed, float normalForce, float step)
{
    const WheelCollider& wheel = *state.owner;
    const int steps = frame.tireSubsteps;
    const float h = step / static_cast<float>(steps);
    const float groundSpin = forwardSpeed / frame.radius;
    float total = 0.0f;
    float slip = 0.0f;
    for (int i = 0; i < steps; ++i) {
        slip = (state.angularVelocity * frame.radius - forwardSpeed) / std::max(std::abs(forwardSpeed), 1.0f);
        float traction = std::copysign(wheel.forwardFriction.Evaluate(slip) * wheel.forwardFriction.stiffness *
                                           normalForce, slip);
        // Friction brings the wheel's surface to the ground's speed and no further.
        float spin = state.angularVelocity - h * traction * frame.radius / frame.inertia;
        if ((state.angularVelocity - groundSpin) * (spin - groundSpin) < 0.0f) {
            traction = (state.angularVelocity - groundSpin) * frame.inertia / (h * frame.radius);
            spin = groundSpin;
        }
        spin += h * (wheel.motorTorque - wheel.wheelDampingRate * spin) / frame.inertia;
        state.angularVelocity = Brake(spin, wheel.brakeTorque, frame.inertia, h);
        total += traction;
    }
    state.hit.forwardSlip = slip;
    return total / static_cast<float>(steps);
}

// Grip of the lateral slip, never more than stops the sideways sliding in one step.
float SidewaysGrip(WheelState& state, float forwardSpeed, float lateralSpeed, float normalForce, float step)
{
    const WheelCollider& wheel = *state.owner;
    const float slip = lateralSpeed / std::max(std::abs(forwardSpeed), 1.0f);
    float side = wheel.sidewaysFriction.Evaluate(slip) * wheel.sidewaysFriction.stiffness * normalForce;
    if (state.sprungMass > 1e-6f) side = std::min(side, state.sprungMass * std::abs(lateralSpeed) / step);
    state.hit.sidewaysSlip = slip;
    return std::copysign(side, lateralSpeed);
}

// Tire friction of the wheel's own, for bodies that do not compute theirs; without forward friction the wheel
// turns with the ground.
btVector3 TireForce(WheelState& state, const WheelFrame& frame, const GroundContact& contact, float force, float step)
{
    const WheelCollider& wheel = *state.owner;
    const float forwardSpeed = contact.relative.dot(ToBt(contact.forward));
    const float lateralSpeed = contact.relative.dot(ToBt(contact.sideways));
    const float normalForce = std::max(0.0f, force);
    btVector3 push(0, 0, 0);
    if (wheel.forwardFriction.stiffness > 0.0f) {
        push += ToBt(contact.forward) * ForwardTraction(state, frame, forwardSpeed, normalForce, step);
    } else {
        state.angularVelocity = forwardSpeed / frame.radius;
    }
    if (wheel.sidewaysFriction.stiffness > 0.0f) {
        push -= ToBt(contact.sideways) * SidewaysGrip(state, forwardSpeed, lateralSpeed, normalForce, step);
    }
    return push;
}

// The spring pushes along the wheel's up at the contact, the tire forces act forceAppPointDistance above it;
// a moving ground body takes both back.
void PushBodies(const WheelState& state, const WheelFrame& frame, const GroundContact& contact, float force,
                const btVector3& tirePush)
{
    const btVector3 up = ToBt(frame.up);
    const btVector3 springPush = up * std::max(0.0f, force);
    const btVector3 tirePoint = contact.point + up * state.owner->forceAppPointDistance;
    if (state.body && !state.body->owner->isKinematic()) {
        btRigidBody& bt = *state.body->body;
        bt.applyForce(springPush, contact.point - bt.getCenterOfMassPosition());
        bt.applyForce(tirePush, tirePoint - bt.getCenterOfMassPosition());
    }
    BodyState* ground = contact.ground;
    if (ground && ground != state.body && !ground->owner->isKinematic()) {
        btRigidBody& bt = *ground->body;
        bt.applyForce(-springPush, contact.point - bt.getCenterOfMassPosition());
        bt.applyForce(-tirePush, tirePoint - bt.getCenterOfMassPosition());
        bt.activate();
    }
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
        const btVector3 local = toLocal * (ToBt(body.wheels[static_cast<std::size_t>(i)]->frame.origin) - center);
        x[i] = local.x();
        z[i] = local.z();
    }
    const float mass = body.owner->isKinematic() ? 0.0f : body.owner->mass();
    Distribute(x, z, weights, count, mass);
    for (int i = 0; i < count; ++i) body.wheels[static_cast<std::size_t>(i)]->sprungMass = weights[i];
}

// Whether the body's wheels run this step: a dynamic body asleep keeps its wheels' last hits, unless a wheel's
// motor wakes it.
bool WorldCore::WheelsRun(BodyState& body)
{
    if (body.owner->isKinematic()) return true;
    btRigidBody& bt = *body.body;
    bool keepAwake = false;
    for (const WheelState* wheel : body.wheels) keepAwake = keepAwake || wheel->owner->motorTorque != 0.0f;
    if (keepAwake) bt.activate(true);
    return bt.isActive();
}

// The frames of every body whose wheels run, then one walk of the broadphase for the probes of all of them
// (solving a wheel moves nothing). A body a wheel pushed awake on the way gathers its own.
void WorldCore::SimulateWheels(float step)
{
    PrepareWheelBodies();
    std::size_t next = 0;
    for (auto& entry : bodies) {
        BodyState& body = *entry;
        if (body.wheels.empty() || !body.inWorld) continue;
        if (!WheelsRun(body)) continue;
        const bool prepared = next < preparedWheelBodies.size() && preparedWheelBodies[next].first == &body;
        const int slot = prepared ? preparedWheelBodies[next++].second : -1;
        if (!prepared) {
            for (WheelState* wheel : body.wheels) wheel->frame = FrameOf(*wheel);
            GatherWheelCandidates(body, wheelCandidates);
        } else if (slot < 0) {
            wheelCandidates.clear();
        } else {
            wheelCandidates.swap(probeCandidates[static_cast<std::size_t>(slot)]);
            CrossCheckWheelCandidates(body);
        }
        UpdateSprungMasses(body);
        for (WheelState* wheel : body.wheels) SolveWheel(*wheel, step);
        if (slot >= 0) wheelCandidates.swap(probeCandidates[static_cast<std::size_t>(slot)]);
    }
    wheelCandidates.clear();
    for (auto& entry : wheels) {
        if (entry->body) continue;
        entry->frame = FrameOf(*entry);
        SolveWheel(*entry, step);
    }
}

void WorldCore::PrepareWheelBodies()
{
    preparedWheelBodies.clear();
    probeBoxes.clear();
    for (auto& entry : bodies) {
        BodyState& body = *entry;
        if (body.wheels.empty() || !body.inWorld || !WheelsRun(body)) continue;
        for (WheelState* wheel : body.wheels) wheel->frame = FrameOf(*wheel);
        btVector3 low, high;
        if (!ProbesBox(body, low, high)) {
            preparedWheelBodies.emplace_back(&body, -1);
            continue;
        }
        preparedWheelBodies.emplace_back(&body, static_cast<int>(probeBoxes.size()));
        probeBoxes.push_back(btDbvtVolume::FromMM(low, high));
    }
    if (probeCandidates.size() < probeBoxes.size()) probeCandidates.resize(probeBoxes.size());
    for (std::size_t i = 0; i < probeBoxes.size(); ++i) probeCandidates[i].clear();
    for (std::size_t first = 0; first < probeBoxes.size(); first += kWheelProbeBatch) {
        const std::size_t count = std::min(kWheelProbeBatch, probeBoxes.size() - first);
        for (const btDbvt& tree : broadphase.m_sets) WalkForProbes(tree, first, count);
    }
}

// The broadphase's own box walk (aabbTest: the moving proxies' tree, then the still ones'), for a batch of boxes at
// once: a node is looked at for the boxes that reached its parent, in the walk's order, so each box meets its
// proxies in the order its own walk would.
void WorldCore::WalkForProbes(const btDbvt& tree, std::size_t first, std::size_t count)
{
    if (!tree.m_root) return;
    probeWalk.clear();
    probeWalk.emplace_back(tree.m_root, count == kWheelProbeBatch ? ~0ull : (1ull << count) - 1);
    while (!probeWalk.empty()) {
        const auto [node, reaching] = probeWalk.back();
        probeWalk.pop_back();
        std::uint64_t inside = 0;
        for (std::uint64_t rest = reaching; rest != 0; rest &= rest - 1) {
            const int bit = std::countr_zero(rest);
            if (Intersect(node->volume, probeBoxes[first + static_cast<std::size_t>(bit)])) inside |= 1ull << bit;
        }
        if (inside == 0) continue;
        if (node->isinternal()) {
            probeWalk.emplace_back(node->childs[0], inside);
            probeWalk.emplace_back(node->childs[1], inside);
            continue;
        }
        const btBroadphaseProxy* proxy = static_cast<const btDbvtProxy*>(node->data);
        for (std::uint64_t rest = inside; rest != 0; rest &= rest - 1) {
            probeCandidates[first + static_cast<std::size_t>(std::countr_zero(rest))].push_back(proxy);
        }
    }
}

void WorldCore::CrossCheckWheelCandidates(const BodyState& body)
{
    if (!crossCheckWheelCandidates) return;
    std::vector<const btBroadphaseProxy*> expected;
    GatherWheelCandidates(body, expected);
    if (expected != wheelCandidates) ++wheelCandidateMismatches;
}

// The box around the ray probes of the body's wheels, which sit close together; false without ray probes.
bool WorldCore::ProbesBox(const BodyState& body, btVector3& low, btVector3& high)
{
    low = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    high = -low;
    for (const WheelState* wheel : body.wheels) {
        if (wheel->owner->castMode != WheelCastMode::Ray) continue;
        const btVector3 from = ToBt(wheel->frame.origin);
        const btVector3 to = RayProbeEnd(wheel->frame);
        low.setMin(from);
        low.setMin(to);
        high.setMax(from);
        high.setMax(to);
    }
    return low.x() <= high.x();
}

// One broadphase walk for the ray probes of all the body's wheels; solving a wheel moves nothing, so the
// candidates hold for all of them.
void WorldCore::GatherWheelCandidates(const BodyState& body, std::vector<const btBroadphaseProxy*>& candidates) const
{
    btVector3 low, high;
    candidates.clear();
    if (ProbesBox(body, low, high)) GatherCandidates(low, high, candidates);
}

// A wheel's step: where it is, what its probe finds below, then either a free spin in the air or the
// suspension force, the tire forces and the push they give the body and the ground.
void WorldCore::SolveWheel(WheelState& state, float step)
{
    const WheelFrame& frame = state.frame;
    if (!state.body) state.sprungMass = 0.0f;
    RawHit raw;
    float drop = 0.0f;
    if (!ProbeGround(state, raw, drop)) {
        SpinInTheAir(state, frame, step);
        return;
    }
    const GroundContact contact = ContactOf(state, frame, raw, drop);
    const float force = SuspensionForce(*state.owner, frame, contact, state.sprungMass, gravity.magnitude(), step);
    RecordGroundHit(state, frame, contact, force);
    const btVector3 tirePush = TireForce(state, frame, contact, force, step);
    state.spinAngle = Mathf::Repeat(state.spinAngle + state.angularVelocity * step * Mathf::Rad2Deg, 360.0f);
    PushBodies(state, frame, contact, force, tirePush);
}

WheelFrame WorldCore::FrameOf(const WheelState& state)
{
    const WheelCollider& wheel = *state.owner;
    const Transform& transform = wheel.transform();
    WheelFrame frame;
    frame.rotation = transform.rotation();
    frame.up = frame.rotation * Vector3::up();
    frame.origin = wheel.center.Equals(Vector3::zero()) ? transform.position() : transform.TransformPoint(wheel.center);
    frame.travel = std::max(wheel.suspensionDistance, 1e-4f);
    frame.radius = std::max(wheel.radius, 1e-4f);
    frame.inertia = std::max(0.5f * wheel.mass * frame.radius * frame.radius, 1e-4f);
    const float bodySpeed = state.body ? state.body->body->getLinearVelocity().length() : 0.0f;
    frame.tireSubsteps = std::clamp(bodySpeed < wheel.substepThreshold ? wheel.substepsBelow : wheel.substepsAbove, 1, 100);
    return frame;
}

// The probe from the wheel centre along -up; drop is the distance from the centre to the hit point along -up.
// The wheels of a body probe among the candidates gathered for it.
bool WorldCore::ProbeGround(const WheelState& state, RawHit& raw, float& drop) const
{
    const WheelCollider& wheel = *state.owner;
    const WheelFrame& frame = state.frame;
    QueryFilter filter;
    filter.layerMask = layerMasks[static_cast<std::size_t>(wheel.gameObject().layer() & 31)];
    filter.hitTriggers = false;
    filter.ignoreBody = state.body;
    filter.acceptStartOverlap = true;
    if (wheel.castMode == WheelCastMode::Sphere) {
        const btSphereShape probe(frame.radius);
        const btTransform from(btQuaternion::getIdentity(), ToBt(frame.origin));
        const btTransform to(btQuaternion::getIdentity(), ToBt(frame.origin - frame.up * frame.travel));
        const bool grounded = SweepClosest(probe, from, to, filter, raw);
        drop = raw.fraction * frame.travel + frame.radius;
        raw.point = ToBt(frame.origin - frame.up * drop);
        return grounded;
    }
    const btVector3 from = ToBt(frame.origin);
    const bool grounded = state.body ? ProbeRayAmong(from, RayProbeEnd(frame), filter, raw, wheelCandidates)
                                     : ProbeRay(from, RayProbeEnd(frame), filter, raw);
    drop = raw.fraction * (frame.travel + frame.radius);
    return grounded;
}

}   // namespace physics_detail
