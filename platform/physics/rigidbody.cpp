// Rigidbody: the component's members and the body settings, mass properties and poses behind them.
#include <algorithm>
#include <cmath>

#include "platform/physics/world_core.h"

using physics_detail::BodyState;
using physics_detail::FromBt;
using physics_detail::ToBt;
using physics_detail::WorldCore;

namespace physics_detail {

// Gives the vector from the owner's origin to its centre of mass, in the body's own axes. A custom
// centre wins, but autoCenter is still worked out beside it. The pose methods here go through this
// one choice, so they agree on where the centre is.
btVector3 WorldCore::CenterOffset(const BodyState& body) const
{
    const Rigidbody& owner = *body.owner;
    return ToBt(owner.customCenterOfMass ? owner.customCenter : body.autoCenter);
}

// Bullet keeps the centre of mass as the pose's origin, so the turned offset is taken off to get
// the owner's position. With offset (0, 1, 0), a quarter turn about z and a Bullet origin of (5,
// 0, 0), the turned offset is (-1, 0, 0) and the position is (6, 0, 0).
Vector3 WorldCore::BodyPosition(const BodyState& body) const
{
    const btTransform& pose = body.body->getWorldTransform();
    return FromBt(pose.getOrigin() - pose.getBasis() * CenterOffset(body));
}

Quaternion WorldCore::BodyRotation(const BodyState& body) const
{
    return FromBt(body.body->getWorldTransform().getRotation());
}

void WorldCore::SetBodyPose(BodyState& body, const Vector3& position, const Quaternion& rotation)
{
    btTransform pose(ToBt(rotation.normalized()), ToBt(position));
    // The reverse of BodyPosition. The basis must already hold the new rotation, because the
    // offset turns with the body.
    pose.setOrigin(pose.getOrigin() + pose.getBasis() * CenterOffset(body));
    body.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation pose and
    // its world pose. Setting both makes this a teleport with no speed; SyncIn sets just the world
    // pose for a kinematic move, to leave that gap.
    body.body->setInterpolationWorldTransform(pose);
    if (!body.inWorld) return;
    dynamicsWorld->RefreshBounds(*body.body);
    // Contact points from the old place would push a moving body back; the next step finds the new ones. Nothing
    // pushes a kinematic body, and its points are measured again from where it is now, as at every move it makes.
    if (body.body->getBroadphaseHandle() && !body.owner->isKinematic()) {
        MarkPairsStale(body.tag);
    }
}

void WorldCore::ApplyBodySettings(BodyState& body)
{
    const Rigidbody& owner = *body.owner;
    btRigidBody& bt = *body.body;
    body.tag.dynamic = !owner.isKinematic();
    body.tag.layer = owner.gameObject().layer();
    int flags = bt.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (owner.isKinematic()) {
        bt.setMassProps(0, btVector3(0, 0, 0));
        // setMassProps(0) marks the body static; a kinematic body must stay in Bullet's moving list so its
        // velocity is derived from its moves.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // These flags were read before setMassProps and have the static bit cleared, so writing
        // them back now removes the one it set.
        bt.setCollisionFlags(flags);
        bt.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        bt.setCollisionFlags(flags);
        bt.setMassProps(owner.mass(), ToBt(body.inertia));
        // A plain setActivationState is ignored while deactivation is disabled, so a body that was
        // kinematic has to be forced back or it could never sleep. Other states are left alone,
        // and a sleeping body stays asleep.
        if (bt.getActivationState() == DISABLE_DEACTIVATION) bt.forceActivationState(ACTIVE_TAG);
    }
    // Bullet caches the inverse inertia in world axes; setMassProps changes the local one, so the
    // cached one must be worked out again.
    bt.updateInertiaTensor();
    // IntegrateForces applies drag and gravity itself. Left on in Bullet, they would act twice.
    bt.setDamping(0, 0);
    bt.setGravity(btVector3(0, 0, 0));
    // The threshold is kinetic energy per unit of mass, v * v / 2, while Bullet wants a speed:
    // 0.005 gives sqrt(0.01) = 0.1. The same number serves for linear and angular speed.
    const float sleepSpeed = std::sqrt(2.0f * std::max(0.0f, owner.sleepThreshold()));
    bt.setSleepingThresholds(sleepSpeed, sleepSpeed);
    const RigidbodyConstraints frozen = owner.constraints();
    // A factor of 0 stops motion along that world axis, so freezing Y alone gives (1, 0, 1).
    // IntegrateForces multiplies gravity by this factor as well.
    bt.setLinearFactor(btVector3(HasConstraint(frozen, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                 HasConstraint(frozen, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                 HasConstraint(frozen, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    bt.setAngularFactor(btVector3(HasConstraint(frozen, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                  HasConstraint(frozen, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                  HasConstraint(frozen, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
}

// Works out centre, inertia, child placement and extents from the solids, but does not move the
// Bullet pose. When the centre may change, the caller must read position and rotation beforehand
// and hand them to SetBodyPose afterwards, or the owner appears to jump. SetMass needs no such
// step, since the centre depends on volumes and not on mass.
void WorldCore::UpdateMassProperties(BodyState& body)
{
    const Rigidbody& owner = *body.owner;
    const float mass = owner.mass();
    float totalVolume = 0.0f;
    for (const ColliderState* child : body.solids) totalVolume += child->shape.volume;
    const float count = static_cast<float>(body.solids.size());
    // Mass is shared out by volume: volumes 3 and 1 get 0.75 and 0.25, so with origins at x = 0
    // and x = 4 the centre is at x = 1. If the volumes sum to zero, the solids share equally. An
    // empty list never reaches the division by count, as the calls are inside loops over the
    // solids.
    const auto shareOf = [&](const ColliderState& child) {
        return totalVolume > 0.0f ? child.shape.volume / totalVolume : 1.0f / count;
    };
    btVector3 center(0, 0, 0);
    for (const ColliderState* child : body.solids) center += child->bodyLocal.getOrigin() * shareOf(*child);
    body.autoCenter = FromBt(center);
    const btVector3 used = CenterOffset(body);

    // Each child as a box of its own extents, turned into the body's axes, moved to the centre of mass.
    btVector3 inertia(0, 0, 0);
    for (const ColliderState* child : body.solids) {
        const float childMass = mass * shareOf(*child);
        const btMatrix3x3 basis = child->bodyLocal.getBasis().absolute();
        // The absolute basis gives the half extents of the upright box around the turned one. A
        // unit half-extent cube turned 45 degrees about z counts as about 1.41 along x and y.
        const btVector3 h = basis * ToBt(child->shape.halfExtents);
        const btVector3 d = child->bodyLocal.getOrigin() - used;
        // With half extents the box formula is m / 3 * (hy * hy + hz * hz) for x: mass 12 and h =
        // (1, 2, 3) give 4 * 13 = 52.
        inertia += btVector3(h.y() * h.y() + h.z() * h.z(), h.x() * h.x() + h.z() * h.z(),
                             h.x() * h.x() + h.y() * h.y()) * (childMass / 3.0f);
        // The parallel axis term, for a child whose origin lies off the centre of mass. Just the
        // diagonal is kept; products of inertia are dropped.
        inertia += btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                             d.x() * d.x() + d.y() * d.y()) * childMass;
    }
    if (body.solids.empty()) inertia = btVector3(1, 1, 1) * std::max(0.1f * mass, 1e-6f);
    // Bullet reads a zero inertia as one that cannot be turned, so each axis gets a small positive
    // minimum.
    const float floor = std::max(mass * 1e-4f, 1e-7f);
    body.inertia = Vector3(std::max(inertia.x(), floor), std::max(inertia.y(), floor), std::max(inertia.z(), floor));

    // Entry i of solids must be child i of the compound. The children are placed relative to the
    // centre of mass, and the bounds are recalculated once after the loop instead of for each
    // child.
    for (std::size_t i = 0; i < body.solids.size(); ++i) {
        btTransform shifted = body.solids[i]->bodyLocal;
        shifted.setOrigin(shifted.getOrigin() - used);
        body.compound->updateChildTransform(static_cast<int>(i), shifted, false);
    }
    body.compound->recalculateLocalAabb();
    btVector3 low, high;
    body.compound->getAabb(btTransform::getIdentity(), low, high);
    // Half the size of the bounds in the body's axes, which ClampFastMotion compares with the
    // distance of a step. Without solids it is zero.
    body.halfExtents = body.solids.empty() ? Vector3::zero() : FromBt((high - low) * 0.5f);
    // A kinematic body keeps its zero mass in Bullet. Its inertia is still stored above, ready for
    // ApplyBodySettings when the body turns dynamic.
    if (!owner.isKinematic()) body.body->setMassProps(mass, ToBt(body.inertia));
    body.body->updateInertiaTensor();
}

}   // namespace physics_detail

// ---- the component ----

Rigidbody::~Rigidbody()
{
    if (state && world) world->core().Unregister(*this);
}

void Rigidbody::OnEnable()
{
    world = PhysicsWorld::Of(engine());
    if (world) world->core().Register(*this);
}

void Rigidbody::OnDisable()
{
    if (world) world->core().Unregister(*this);
}

namespace {
// Setters must store their new value before calling this, because ApplyBodySettings reads it back
// from the owner. Without a world or a state it does nothing.
void Refresh(PhysicsWorld* world, BodyState* state)
{
    if (world && state) world->core().ApplyBodySettings(*state);
}
}   // namespace

void Rigidbody::SetMass(float value)
{
    // The minimum keeps the division by bodyMass in AddForceAtPosition finite, and keeps Bullet
    // from taking a dynamic body for a static one.
    bodyMass = std::max(value, 1e-7f);
    if (!world || !state) return;
    world->core().UpdateMassProperties(*state);
}

void Rigidbody::SetDrag(float value)
{
    // Storing is enough: IntegrateForces reads the drag at each step and scales velocity by max(0,
    // 1 - drag * step), so drag 2 with a step of 0.02 keeps 0.96 of it.
    linearDrag = std::max(0.0f, value);
}

void Rigidbody::SetAngularDrag(float value)
{
    rotationalDrag = std::max(0.0f, value);
}

Vector3 Rigidbody::velocity() const
{
    return state ? FromBt(state->body->getLinearVelocity()) : pendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& value)
{
    if (!state) {
        pendingVelocity = value;
        return;
    }
    // A kinematic body gets its velocity from its moves, so a value set here is dropped.
    if (kinematic) return;
    state->body->setLinearVelocity(ToBt(value));
    state->body->activate();
}

Vector3 Rigidbody::angularVelocity() const
{
    return state ? FromBt(state->body->getAngularVelocity()) : pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value)
{
    if (!state) {
        pendingAngularVelocity = value;
        return;
    }
    if (kinematic) return;
    state->body->setAngularVelocity(ToBt(value));
    state->body->activate();
}

Vector3 Rigidbody::localVelocity() const
{
    return Quaternion::Inverse(rotation()) * velocity();
}

void Rigidbody::SetLocalVelocity(const Vector3& value)
{
    SetVelocity(rotation() * value);
}

Vector3 Rigidbody::localAngularVelocity() const
{
    return Quaternion::Inverse(rotation()) * angularVelocity();
}

void Rigidbody::SetLocalAngularVelocity(const Vector3& value)
{
    SetAngularVelocity(rotation() * value);
}

// Linear velocity plus spin crossed with the arm from the centre of mass, not from the owner's
// position. A spin of (0, 0, 2) at arm (1, 0, 0) adds (0, 2, 0). Bullet's call wants that arm in
// world axes, despite its name.
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const
{
    if (!state) return pendingVelocity + Vector3::Cross(pendingAngularVelocity, worldPoint - worldCenterOfMass());
    const btRigidBody& bt = *state->body;
    return FromBt(bt.getVelocityInLocalPoint(ToBt(worldPoint) - bt.getCenterOfMassPosition()));
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const
{
    return GetPointVelocity(transform().TransformPoint(localPoint));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    // Pushing at the centre of mass makes the arm zero, so no spin results.
    AddForceAtPosition(force, worldCenterOfMass(), mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode)
{
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode)
{
    if (kinematic) return;
    if (!state) {
        // Not simulated yet: only the instant kinds can be kept, as velocity.
        if (mode == ForceMode::Impulse) pendingVelocity += force / bodyMass;
        // The point of application is not used here, so an off-centre push leaves no pending spin.
        if (mode == ForceMode::VelocityChange) pendingVelocity += force;
        return;
    }
    btRigidBody& bt = *state->body;
    const btVector3 arm = ToBt(worldPosition) - bt.getCenterOfMassPosition();
    const btVector3 value = ToBt(force);
    // Force and Acceleration add to Bullet's totals, which IntegrateForces turns into velocity and
    // clears; the other two change velocity at once. Multiplying by the mass cancels Bullet's
    // later division: an acceleration of 3 on mass 10 is applied as a force of 30.
    switch (mode) {
    case ForceMode::Force: bt.applyForce(value, arm); break;
    case ForceMode::Acceleration: bt.applyForce(value * bodyMass, arm); break;
    case ForceMode::Impulse: bt.applyImpulse(value, arm); break;
    case ForceMode::VelocityChange: bt.applyImpulse(value * bodyMass, arm); break;
    }
    // IntegrateForces throws away the forces of a sleeping body, so it must be awake before the
    // step.
    bt.activate();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode)
{
    if (kinematic) return;
    if (!state) {
        // An angular impulse would need the inertia, which is not known without a state, so just
        // the direct change of velocity is kept.
        if (mode == ForceMode::VelocityChange) pendingAngularVelocity += torque;
        return;
    }
    btRigidBody& bt = *state->body;
    const btVector3 value = ToBt(torque);
    switch (mode) {
    case ForceMode::Force: bt.applyTorque(value); break;
    case ForceMode::Acceleration:
        // Inverting the inverse gives the world inertia; torque is inertia times angular
        // acceleration, so the body's inertia cancels out in the step.
        bt.applyTorque(bt.getInvInertiaTensorWorld().inverse() * value);
        break;
    case ForceMode::Impulse: bt.applyTorqueImpulse(value); break;
    case ForceMode::VelocityChange:
        // Setting the velocity directly goes round the angular factor, so it is applied by hand to
        // keep frozen axes still.
        bt.setAngularVelocity(bt.getAngularVelocity() + value * bt.getAngularFactor());
        break;
    }
    bt.activate();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode)
{
    AddTorque(rotation() * torque, mode);
}

Vector3 Rigidbody::centerOfMass() const
{
    if (customCenterOfMass) return customCenter;
    return state ? state->autoCenter : Vector3::zero();
}

void Rigidbody::SetCenterOfMass(const Vector3& local)
{
    // The pose must be read before the centre changes, since position() subtracts the current
    // offset. With Bullet's origin at 5 and the offset going from 0 to 1, reading late would give
    // 4 instead of 5.
    const Vector3 position = this->position();
    const Quaternion turn = rotation();
    customCenterOfMass = true;
    customCenter = local;
    if (!world || !state) return;
    world->core().UpdateMassProperties(*state);
    // The body's transform stays put; its simulated centre moves under it.
    world->core().SetBodyPose(*state, position, turn);
}

void Rigidbody::ResetCenterOfMass()
{
    const Vector3 position = this->position();
    const Quaternion turn = rotation();
    // The custom value stays stored but unused; CenterOffset now takes autoCenter.
    customCenterOfMass = false;
    if (!world || !state) return;
    world->core().UpdateMassProperties(*state);
    world->core().SetBodyPose(*state, position, turn);
}

Vector3 Rigidbody::worldCenterOfMass() const
{
    if (state) return FromBt(state->body->getCenterOfMassPosition());
    return transform().TransformPoint(centerOfMass());
}

Vector3 Rigidbody::inertiaTensor() const
{
    // The diagonal in the body's axes, as last computed. A kinematic body reports it too, though
    // Bullet holds zero for it.
    return state ? state->inertia : Vector3::one();
}

void Rigidbody::SetMaxAngularVelocity(float value)
{
    // Read at each step, both before and after the solve, as contacts can add spin. A limit of 0
    // stops all turning of an active dynamic body.
    angularLimit = std::max(0.0f, value);
}

void Rigidbody::SetMaxDepenetrationVelocity(float value)
{
    // AfterStep multiplies this by the step, so a limit of 10 with a step of 0.02 lets a
    // penetration push the body 0.2 at most.
    depenetrationLimit = std::max(0.0f, value);
}

void Rigidbody::SetIsKinematic(bool value)
{
    if (kinematic == value) return;
    kinematic = value;
    if (!world || !state) return;
    if (value) {
        state->body->setLinearVelocity(btVector3(0, 0, 0));
        state->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Putting the body together again turns its mesh colliders from hull to mesh and back, and taking it out
    // and back in finds its pairs anew under the new kind (kinematic bodies meet no statics). Nothing else in
    // the world is touched.
    world->core().MarkBodyDirty(*state);
    Refresh(world, state);
}

void Rigidbody::SetUseGravity(bool value)
{
    if (gravity == value) return;
    gravity = value;
    // Sleeping bodies are skipped by IntegrateForces, so one resting in mid-air would hang there
    // after gravity is turned on.
    if (state) state->body->activate();
}

void Rigidbody::SetDetectCollisions(bool value)
{
    if (collisions == value) return;
    collisions = value;
    if (world) world->core().MarkFiltersDirty();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode value)
{
    detectionMode = value;
    Refresh(world, state);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value)
{
    frozen = value;
    Refresh(world, state);
}

// This is the simulated position. While an interpolated pose is shown, the transform holds a
// different one.
Vector3 Rigidbody::position() const
{
    if (!world || !state) return transform().position();
    return world->core().BodyPosition(*state);
}

void Rigidbody::SetPosition(const Vector3& value)
{
    if (!world || !state) {
        transform().SetPosition(value);
        return;
    }
    world->core().SetBodyPose(*state, value, rotation());
    transform().SetPosition(value);
    // Recording what the transform now reads keeps SyncIn from taking this write for a move by
    // game code and teleporting the body again. It is read back instead of copied from value,
    // since going through a parent can round it.
    state->writtenPosition = transform().position();
    state->writtenRotation = transform().rotation();
    // Without this, interpolation would slide the body from its old place: going from 0 to 10,
    // halfway to the next step would show 5.
    state->previousPosition = state->writtenPosition;
    state->hasWritten = true;
    state->body->activate();
}

Quaternion Rigidbody::rotation() const
{
    if (!world || !state) return transform().rotation();
    return world->core().BodyRotation(*state);
}

void Rigidbody::SetRotation(const Quaternion& value)
{
    if (!world || !state) {
        transform().SetRotation(value);
        return;
    }
    world->core().SetBodyPose(*state, position(), value);
    transform().SetRotation(value);
    state->writtenPosition = transform().position();
    state->writtenRotation = transform().rotation();
    state->previousRotation = state->writtenRotation;
    state->hasWritten = true;
    state->body->activate();
}

// For a kinematic body this just stores a target. SyncIn moves the body there in the next step,
// and WriteBack copies the target to the transform and clears the flag. Any other body is
// teleported at once.
void Rigidbody::MovePosition(const Vector3& value)
{
    if (!kinematic || !state) {
        SetPosition(value);
        return;
    }
    // The first move of a step fills in the half it does not set with the current pose. A later
    // MoveRotation then keeps this position, so the two can come in either order.
    if (!state->moveTargetSet) state->moveTargetRotation = rotation();
    state->moveTargetSet = true;
    state->moveTargetPosition = value;
}

void Rigidbody::MoveRotation(const Quaternion& value)
{
    if (!kinematic || !state) {
        SetRotation(value);
        return;
    }
    if (!state->moveTargetSet) state->moveTargetPosition = position();
    state->moveTargetSet = true;
    state->moveTargetRotation = value;
}

void Rigidbody::Sleep()
{
    // A kinematic body has deactivation disabled, so it cannot be put to sleep.
    if (!state || kinematic) return;
    state->body->setLinearVelocity(btVector3(0, 0, 0));
    state->body->setAngularVelocity(btVector3(0, 0, 0));
    state->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp()
{
    // The forced form also reaches kinematic bodies, which Bullet otherwise skips, and restarts
    // the timer that leads to sleep.
    if (state) state->body->activate(true);
}

bool Rigidbody::IsSleeping() const
{
    // A body that merely wants to deactivate still counts as awake, and so does one without a
    // state.
    return state && state->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::SetSleepThreshold(float value)
{
    sleepEnergy = std::max(0.0f, value);
    Refresh(world, state);
}
