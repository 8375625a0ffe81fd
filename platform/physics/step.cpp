// One physics step and the frame around it: transforms in, wheels, integration, the Bullet solve, poses out,
// and the interpolated poses shown between steps.
#include <algorithm>
#include <cmath>

#include "platform/physics/world_core.h"

namespace physics_detail {

namespace {
bool SamePose(const Vector3& position, const Quaternion& rotation, const Vector3& otherPosition,
              const Quaternion& otherRotation)
{
    return position.Equals(otherPosition) && rotation.Equals(otherRotation);
}

bool SamePose(const Transform& transform, const Vector3& position, const Quaternion& rotation)
{
    return SamePose(transform.position(), transform.rotation(), position, rotation);
}
}   // namespace

void WorldCore::Simulate(float step)
{
    dynamicsWorld->ForgetBounds();
    EnsureStructure();
    SyncIn(step);
    EnsureStructure();   // a layer or material change seen while syncing
    // After the sync, so a joint set up now starts from this step's poses (teleports included).
    BuildJointConstraints();
    SimulateWheels(step);
    IntegrateForces(step);
    SnapshotVelocities();
    CleanStalePairs();
    dynamicsWorld->stepSimulation(step, 0, step);
    AfterStep(step);
    ++stepCount;
    GatherContacts();
}

// Game code moves objects by their transforms; a transform that no longer shows what the world last wrote
// was moved on purpose and teleports its body or static collider.
void WorldCore::SyncIn(float step)
{
    (void)step;
    for (auto& entry : bodies) {
        BodyState& body = *entry;
        if (!body.inWorld) continue;
        const Transform& transform = body.owner->transform();
        const bool kinematic = body.owner->isKinematic();
        if (body.moveTargetSet) {
            // A kinematic move: Bullet derives the body's velocity from the change, so it pushes what it meets.
            btTransform target(ToBt(body.moveTargetRotation.normalized()), ToBt(body.moveTargetPosition));
            target.setOrigin(target.getOrigin() + target.getBasis() * CenterOffset(body));
            body.body->setWorldTransform(target);
        } else {
            const Vector3 position = transform.position();
            const Quaternion rotation = transform.rotation();
            if (!body.hasWritten || !SamePose(position, rotation, body.writtenPosition, body.writtenRotation)) {
                SetBodyPose(body, position, rotation);
                body.writtenPosition = position;
                body.writtenRotation = rotation;
                body.hasWritten = true;
                if (!kinematic) body.body->activate();
            }
        }
        body.previousPosition = BodyPosition(body);
        body.previousRotation = BodyRotation(body);
        const int layer = body.owner->gameObject().layer();
        if (layer != body.tag.layer) filtersDirty = true;
        if (!body.solids.empty()) {
            ColliderState& first = *body.solids.front();
            const PhysicMaterial* material = first.owner->sharedMaterial().get();
            const float friction = material ? material->dynamicFriction : 0.6f;
            const float bounce = material ? material->bounciness : 0.0f;
            if (friction != body.tag.friction || bounce != body.tag.bounciness) ApplySurface(first, *body.body);
        }
        if (MovedInsideBody(body)) {
            // The body stays where it is; only its centre of mass moves with its parts.
            const Vector3 position = BodyPosition(body);
            const Quaternion rotation = BodyRotation(body);
            UpdateMassProperties(body);
            SetBodyPose(body, position, rotation);
        }
    }
    for (ColliderState* trigger : ridingTriggers) SyncRidingTrigger(*trigger);
    SyncStaticSurfaces();
    SyncStaticLayers();
    SyncMovedStatics();
}

void WorldCore::SyncStaticLayers()
{
    const auto check = [this](const Collider& collider) {
        const ColliderState* state = collider.state;
        if (state && state->watchingMoves && collider.gameObject().layer() != state->tag.layer) filtersDirty = true;
    };
    if (relayeredOverflow) {
        for (auto& collider : colliders) {
            if (collider) check(*collider->owner);
        }
    }
    for (const Ref<GameObject>& object : relayered) {
        if (!object) continue;
        for (const auto& component : object->GetAllComponents()) {
            if (const auto* collider = dynamic_cast<const Collider*>(component.get())) check(*collider);
        }
    }
    relayered.clear();
    relayeredOverflow = false;
}

// A trigger riding on a body: placed where its transform is at the start of the step, with its bounds. Those of
// one that stands still are left to the step, which works out the bounds it was not given. One reshaped as the
// step began is already in place.
void WorldCore::SyncRidingTrigger(ColliderState& collider)
{
    if (collider.owner->gameObject().layer() != collider.tag.layer) filtersDirty = true;
    const PhysicMaterial* material = collider.owner->sharedMaterial().get();
    const float friction = material ? material->dynamicFriction : 0.6f;
    const float bounce = material ? material->bounciness : 0.0f;
    if (friction != collider.tag.friction || bounce != collider.tag.bounciness) ApplySurface(collider, *collider.object);
    if (dynamicsWorld->BoundsKnown(*collider.object)) return;
    if (RidingPoseStands(collider)) return;
    const btTransform pose = ColliderWorldTransform(collider);
    if (!(pose == collider.object->getWorldTransform())) {
        collider.object->setWorldTransform(pose);
        dynamicsWorld->RefreshBounds(*collider.object);
    }
    // Reading the pose made the transform's world rotation known, so any later move of it or above it gives it a
    // new world version.
    collider.checkedTransform = &collider.owner->transform();
    collider.checkedWorldVersion = collider.checkedTransform->worldMatrixVersion();
    collider.checkedRevision = collider.object->getUpdateRevisionInternal();
}

// Every write of a riding trigger's pose or shape gives its object a new update revision, and every such write
// places it where its transform puts it.
bool WorldCore::RidingPoseStands(const ColliderState& collider)
{
    const Transform& transform = collider.owner->transform();
    if (collider.checkedTransform != &transform || collider.checkedWorldVersion != transform.worldMatrixVersion() ||
        collider.checkedRevision != collider.object->getUpdateRevisionInternal()) {
        return false;
    }
    ++ridingPosesKept;
    if (crossCheckRidingPoses && !(ColliderWorldTransform(collider) == collider.object->getWorldTransform())) {
        ++ridingPoseMismatches;
    }
    return true;
}

// Edits made in place to a material that static colliders use reach them at the next step.
void WorldCore::SyncStaticSurfaces()
{
    for (SurfaceWatch& watch : staticSurfaces) {
        const PhysicMaterial& material = *watch.material;
        if (material.dynamicFriction == watch.friction && material.bounciness == watch.bounciness) continue;
        watch.friction = material.dynamicFriction;
        watch.bounciness = material.bounciness;
        for (auto& collider : colliders) {
            if (collider && collider->watchedSurface == &material) ApplySurface(*collider, *collider->object);
        }
    }
}

// Static colliders at or below the transforms that reported a move since the last step; the others are not
// looked at.
void WorldCore::SyncMovedStatics()
{
    for (Transform* moved : movedTransforms) {
        moved->TakeMoveReport();
        SyncStaticsBelow(*moved);
    }
    movedTransforms.clear();
}

void WorldCore::SyncStaticsBelow(const Transform& top)
{
    if (top.moveWatchedBelow() == 0) return;
    for (const auto& component : top.gameObject().GetAllComponents()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->state && collider->state->watchingMoves) SyncStatic(*collider->state);
    }
    for (int i = 0; i < top.childCount(); ++i) SyncStaticsBelow(*top.GetChild(i));
}

void WorldCore::SyncStatic(ColliderState& collider)
{
    ++staticSyncs;
    const Transform& transform = collider.owner->transform();
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    if (SamePose(position, rotation, collider.syncedPosition, collider.syncedRotation)) return;
    collider.syncedPosition = position;
    collider.syncedRotation = rotation;
    collider.object->setWorldTransform(ColliderWorldTransform(collider));
    dynamicsWorld->RefreshBounds(*collider.object);
}

// Solids on child objects may have been moved inside the body. Their local values below the body tell, and
// exactly: their world poses pick up rounding whenever the body moves, which would rebuild it every step.
bool WorldCore::MovedInsideBody(BodyState& body)
{
    const Transform& transform = body.owner->transform();
    bool moved = false;
    for (ColliderState* child : body.solids) {
        if (&child->owner->gameObject() == &body.owner->gameObject()) continue;
        const LocalPose below = PoseBelow(child->owner->transform(), transform);
        if (below.position.Equals(child->poseBelowBody.position) && below.rotation.Equals(child->poseBelowBody.rotation)) {
            continue;
        }
        child->poseBelowBody = below;
        child->bodyLocal = ToBt(transform.position(), transform.rotation()).inverse() * ColliderWorldTransform(*child);
        moved = true;
    }
    return moved;
}

// Forces, gravity and drag become velocity here rather than in Bullet, so drag acts after this step's forces
// (a held body stays exactly still) and an infinite drag is a plain zero factor.
void WorldCore::IntegrateForces(float step)
{
    const btVector3 g = ToBt(gravity);
    for (auto& entry : bodies) {
        BodyState& body = *entry;
        if (!body.inWorld || body.owner->isKinematic()) continue;
        btRigidBody& bt = *body.body;
        if (!bt.isActive()) {
            bt.clearForces();
            continue;
        }
        const Rigidbody& owner = *body.owner;
        btVector3 linear = bt.getLinearVelocity() + bt.getTotalForce() * (bt.getInvMass() * step);
        if (owner.useGravity()) linear += g * bt.getLinearFactor() * step;
        btVector3 angular = bt.getAngularVelocity() +
                            (bt.getInvInertiaTensorWorld() * bt.getTotalTorque()) * bt.getAngularFactor() * step;
        linear *= std::max(0.0f, 1.0f - owner.drag() * step);
        angular *= std::max(0.0f, 1.0f - owner.angularDrag() * step);
        const float spin = angular.length();
        if (spin > owner.maxAngularVelocity() && spin > 0.0f) angular *= owner.maxAngularVelocity() / spin;
        bt.setLinearVelocity(linear);
        bt.setAngularVelocity(angular);
        bt.clearForces();
    }
}

void WorldCore::SnapshotVelocities()
{
    for (auto& entry : bodies) {
        BodyState& body = *entry;
        if (!body.inWorld) continue;
        body.preLinear = body.body->getLinearVelocity();
        body.preAngular = body.body->getAngularVelocity();
        body.preCenter = body.body->getCenterOfMassPosition();
    }
}

void WorldCore::AfterStep(float step)
{
    for (BodyState* entry : poseOrder) entry->placedThisPass = false;
    for (BodyState* entry : poseOrder) {
        BodyState& body = *entry;
        if (!body.inWorld) continue;
        btRigidBody& bt = *body.body;
        const Rigidbody& owner = *body.owner;
        if (!owner.isKinematic() && bt.isActive()) {
            const btVector3 angular = bt.getAngularVelocity();
            const float spin = angular.length();
            if (spin > owner.maxAngularVelocity() && spin > 0.0f) {
                bt.setAngularVelocity(angular * (owner.maxAngularVelocity() / spin));
            }
            // The solver's push out of a penetration is capped at maxDepenetrationVelocity: the part of the
            // step's motion its velocity does not explain is that push.
            const float limit = owner.maxDepenetrationVelocity() * step;
            if (limit < 1e29f) {
                const btVector3 startCenter =
                    btTransform(ToBt(body.previousRotation), ToBt(body.previousPosition)) * CenterOffset(body);
                btTransform pose = bt.getWorldTransform();
                const btVector3 moved = pose.getOrigin() - startCenter;
                const btVector3 expected = bt.getLinearVelocity() * step;
                const btVector3 push = moved - expected;
                if (push.length() > limit && moved.length() > expected.length()) {
                    pose.setOrigin(startCenter + expected + push * (limit / push.length()));
                    bt.setWorldTransform(pose);
                    bt.setInterpolationWorldTransform(pose);
                }
            }
        }
        if (!owner.isKinematic() && bt.isActive() &&
            owner.collisionDetectionMode() != CollisionDetectionMode::Discrete) {
            ClampFastMotion(body);
        }
        WriteBack(body);
    }
}

// Continuous detection. A body can only pass through something when one step moves it further than its own
// extent along the motion; then a sphere inside it is swept along the step, and the body stops where the
// sphere meets a solid, keeping its velocity: the next step's contacts stop it. (Bullet's own clamping only
// handles convex bodies; ours are compounds.) A car driving at a wall is longer than its step and never
// sweeps; a car falling flat at 30 m/s does.
void WorldCore::ClampFastMotion(BodyState& body)
{
    if (body.solids.empty()) return;
    btRigidBody& bt = *body.body;
    btTransform pose = bt.getWorldTransform();
    const btVector3 start =
        btTransform(ToBt(body.previousRotation), ToBt(body.previousPosition)) * CenterOffset(body);
    const btVector3 motion = pose.getOrigin() - start;
    const float distance = motion.length();
    if (distance <= 1e-6f) return;
    const btVector3 along = (pose.getBasis().transpose() * (motion / distance)).absolute();
    const btVector3 half = ToBt(body.halfExtents);
    if (distance <= along.dot(half)) return;
    const float radius = std::max(0.01f, 0.9f * std::min({body.halfExtents.x, body.halfExtents.y, body.halfExtents.z}));
    QueryFilter filter;
    filter.layerMask = layerMasks[static_cast<std::size_t>(body.tag.layer & 31)];
    filter.hitTriggers = false;
    filter.ignoreBody = &body;
    const btSphereShape probe(radius);
    RawHit hit;
    const btTransform from(btQuaternion::getIdentity(), start);
    const btTransform to(btQuaternion::getIdentity(), pose.getOrigin());
    if (!SweepClosest(probe, from, to, filter, hit)) return;
    if (hit.normal.dot(motion) >= 0.0f) return;   // moving away from it
    pose.setOrigin(start + motion * hit.fraction);
    bt.setWorldTransform(pose);
    bt.setInterpolationWorldTransform(pose);
    dynamicsWorld->RefreshBounds(bt);
}

void WorldCore::WriteBack(BodyState& body)
{
    btRigidBody& bt = *body.body;
    Transform& transform = body.owner->transform();
    if (body.owner->isKinematic()) {
        if (!body.moveTargetSet) {
            KeepDraggedPose(body);
            return;
        }
        body.moveTargetSet = false;
        transform.SetPositionAndRotation(body.moveTargetPosition, body.moveTargetRotation);
    } else {
        if (!bt.isActive() && body.hasWritten) {
            KeepDraggedPose(body);
            return;
        }
        transform.SetPositionAndRotation(BodyPosition(body), BodyRotation(body));
    }
    body.writtenPosition = transform.position();
    body.writtenRotation = transform.rotation();
    body.hasWritten = true;
    body.showsInterpolated = false;
    body.placedThisPass = true;
}

// Frame start: a body that shows an in-between pose gets its simulated pose back before any step runs, unless
// game code has moved it since (then the step takes that as a teleport). A body moved only because an
// ancestor body was just put back was not moved by the game.
void WorldCore::RestoreSimulatedPoses()
{
    for (BodyState* entry : poseOrder) entry->placedThisPass = false;
    for (BodyState* entry : poseOrder) {
        BodyState& body = *entry;
        if (!body.inWorld) continue;
        if (!body.showsInterpolated) {
            KeepDraggedPose(body);
            continue;
        }
        body.showsInterpolated = false;
        Transform& transform = body.owner->transform();
        const bool dragged = body.parentBody && body.parentBody->placedThisPass;
        if (!dragged && !SamePose(transform, body.writtenPosition, body.writtenRotation)) continue;
        transform.SetPositionAndRotation(BodyPosition(body), BodyRotation(body));
        body.writtenPosition = transform.position();
        body.writtenRotation = transform.rotation();
        body.placedThisPass = true;
    }
}

void WorldCore::Interpolate()
{
    const Time& time = engine.time();
    const float fixed = time.fixedDeltaTime();
    const float ahead = Mathf::Clamp01(static_cast<float>((time.time() - time.fixedTime()) / fixed));
    for (BodyState* entry : poseOrder) entry->placedThisPass = false;
    for (BodyState* entry : poseOrder) {
        BodyState& body = *entry;
        if (!body.inWorld) continue;
        const RigidbodyInterpolation mode = body.owner->interpolation();
        if (mode == RigidbodyInterpolation::None || body.owner->isKinematic() || !body.body->isActive()) {
            KeepDraggedPose(body);
            continue;
        }
        Transform& transform = body.owner->transform();
        const bool dragged = body.parentBody && body.parentBody->placedThisPass;
        if (!dragged && !SamePose(transform, body.writtenPosition, body.writtenRotation)) continue;
        const Vector3 position = BodyPosition(body);
        const Quaternion rotation = BodyRotation(body);
        if (mode == RigidbodyInterpolation::Interpolate) {
            // One step behind, blended towards the newest pose by how far the clock is into the next step.
            transform.SetPositionAndRotation(Vector3::Lerp(body.previousPosition, position, ahead),
                                             Quaternion::Slerp(body.previousRotation, rotation, ahead));
        } else {
            const Vector3 velocity = FromBt(body.body->getLinearVelocity());
            transform.SetPositionAndRotation(position + velocity * (ahead * fixed), rotation);
        }
        body.writtenPosition = transform.position();
        body.writtenRotation = transform.rotation();
        body.showsInterpolated = true;
        body.placedThisPass = true;
    }
}

}   // namespace physics_detail
