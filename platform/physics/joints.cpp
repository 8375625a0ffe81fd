// Joints: one Bullet six-axis spring constraint per configurable joint, set up again whenever the structure
// changes (bodies come apart and together then); and the order in which poses go back to transforms, so a body
// on an ancestor's object never drags a jointed body away from its own pose.
#include <algorithm>

#include "platform/physics/world_core.h"

namespace physics_detail {

namespace {

// Bullet reads a lower limit above the upper one as a free axis.
std::pair<float, float> Range(ConfigurableJointMotion motion, float low, float high)
{
    // Locked pins the axis at 0, the pose where the two joint frames coincide. Limited passes its
    // bounds through unchanged, so callers must already have them in Bullet's unit.
    switch (motion) {
    case ConfigurableJointMotion::Locked: return {0.0f, 0.0f};
    case ConfigurableJointMotion::Limited: return {low, high};
    case ConfigurableJointMotion::Free: break;
    }
    // Free ends up here, as would a value outside the enum: low 1 lies above high -1, so no limit
    // applies.
    return {1.0f, -1.0f};
}

// A spring of zero or less switches the drive off before the damper is read, so a damper without a
// spring has no effect. The spring pulls towards angle 0, which is the rest rotation BuildJoint
// puts into the frames.
void ApplyDrive(btGeneric6DofSpring2Constraint& constraint, int axis, const JointDrive& drive)
{
    const bool on = drive.positionSpring > 0.0f;
    constraint.enableSpring(axis, on);
    if (!on) return;
    constraint.setStiffness(axis, drive.positionSpring);
    constraint.setDamping(axis, drive.positionDamper);
    constraint.setEquilibriumPoint(axis, 0.0f);
}

// Bullet numbers the axes 0 to 2 for movement and 3 to 5 for turning, with angles in radians. X
// has separate low and high limits, while Y and Z mirror one value: a Z limit of 30 degrees
// becomes about -0.524 to 0.524.
void ApplyLimits(btGeneric6DofSpring2Constraint& constraint, const ConfigurableJoint& joint)
{
    const float d = joint.linearLimit;
    const ConfigurableJointMotion linear[3] = {joint.xMotion, joint.yMotion, joint.zMotion};
    for (int axis = 0; axis < 3; ++axis) {
        const auto [low, high] = Range(linear[axis], -d, d);
        constraint.setLimit(axis, low, high);
    }
    const float toRad = Mathf::Deg2Rad;
    const auto [xLow, xHigh] = Range(joint.angularXMotion, joint.lowAngularXLimit * toRad, joint.highAngularXLimit * toRad);
    // The middle angle of Bullet's default X-Y-Z order runs just from -90 to 90 degrees, so a
    // limit of 120 is cut to 90, about 1.571 radians.
    const float y = std::min(joint.angularYLimit, 90.0f) * toRad;
    const auto [yLow, yHigh] = Range(joint.angularYMotion, -y, y);
    const auto [zLow, zHigh] = Range(joint.angularZMotion, -joint.angularZLimit * toRad, joint.angularZLimit * toRad);
    constraint.setLimit(3, xLow, xHigh);
    constraint.setLimit(4, yLow, yHigh);
    constraint.setLimit(5, zLow, zHigh);
    ApplyDrive(constraint, 3, joint.angularXDrive);
    ApplyDrive(constraint, 4, joint.angularYZDrive);
    ApplyDrive(constraint, 5, joint.angularYZDrive);
}

// A body without a parent body has depth 0. The walk trusts parentBody, so OrderPoses refreshes
// those links before it asks.
int Depth(const BodyState& body)
{
    int depth = 0;
    for (const BodyState* at = body.parentBody; at; at = at->parentBody) ++depth;
    return depth;
}

}   // namespace

// The state's index is its slot in joints, which RemoveJoint relies on. Each state is allocated on
// its own, so the returned reference and the pointer kept in the component stay valid when the
// vector grows.
JointState& WorldCore::AddJoint()
{
    auto state = std::make_unique<JointState>();
    state->index = joints.size();
    JointState& added = *state;
    joints.push_back(std::move(state));
    jointsDirty = true;
    return added;
}

// Swaps the last joint into the freed slot instead of shifting the list. Removing A from [A, B, C]
// leaves [C, B] with C's index set to 0. The constraint must leave the world first, because
// pop_back destroys it together with the state; the reference passed in is dead afterwards.
void WorldCore::RemoveJoint(JointState& state)
{
    if (state.constraint) dynamicsWorld->removeConstraint(state.constraint.get());
    const std::size_t index = state.index;
    std::swap(joints[index], joints.back());
    joints[index]->index = index;
    joints.pop_back();
}

// Sets up the bookkeeping alone; AddJoint raises jointsDirty and the constraint is made by the
// next BuildJointConstraints. BuildJoint tells the two kinds apart by whether hinge is set.
void WorldCore::Register(ConfigurableJoint& joint)
{
    JointState& state = AddJoint();
    state.owner = &joint;
    joint.state = &state;
}

void WorldCore::Unregister(ConfigurableJoint& joint)
{
    JointState* state = joint.state;
    // A second call finds no state and does nothing, so OnDisable followed by the destructor is
    // fine.
    if (!state) return;
    joint.state = nullptr;
    RemoveJoint(*state);
}

void WorldCore::Register(HingeJoint& joint)
{
    JointState& state = AddJoint();
    state.hinge = &joint;
    joint.state = &state;
}

void WorldCore::Unregister(HingeJoint& joint)
{
    JointState* state = joint.state;
    if (!state) return;
    joint.state = nullptr;
    RemoveJoint(*state);
}

// A changed connection drops the rest pose, and the next build takes a new one from where the
// bodies are then. Other changes keep it, so editing a limit does not move the joint's zero.
void WorldCore::MarkJointDirty(JointState& joint, bool connectionChanged)
{
    if (connectionChanged) joint.hasRest = false;
    jointsDirty = true;
}

// The joint states stay in the list with their rest pose; just the Bullet side goes. The raised
// flag makes the next BuildJointConstraints bring the constraints back.
void WorldCore::RemoveJointConstraints()
{
    jointsDirty = true;
    for (auto& joint : joints) {
        if (!joint->constraint) continue;
        dynamicsWorld->removeConstraint(joint->constraint.get());
        joint->constraint.reset();
        joint->body = joint->connected = nullptr;
    }
}

// A body about to go: no constraint may keep pointing at it.
void WorldCore::RemoveJointsOf(const BodyState& body)
{
    // A body can be on either side of a joint, so both pointers are compared. Bullet constraints
    // hold references to their two bodies and would dangle once one is destroyed.
    for (auto& joint : joints) {
        if (!joint->constraint || (joint->body != &body && joint->connected != &body)) continue;
        dynamicsWorld->removeConstraint(joint->constraint.get());
        joint->constraint.reset();
        joint->body = joint->connected = nullptr;
        jointsDirty = true;
    }
}

// Rebuilds the whole list when anything changed. A joint whose bodies are not ready is left
// without a constraint and is tried again when something next raises the flag.
void WorldCore::BuildJointConstraints()
{
    if (!jointsDirty) return;
    jointsDirty = false;
    for (auto& joint : joints) {
        if (joint->constraint) {
            // The world holds a raw pointer to the constraint, so it is taken out before the reset
            // frees it.
            dynamicsWorld->removeConstraint(joint->constraint.get());
            joint->constraint.reset();
        }
        BuildJoint(*joint);
    }
}

void WorldCore::BuildJoint(JointState& joint)
{
    if (joint.hinge) {
        BuildHinge(joint);
        return;
    }
    ConfigurableJoint& owner = *joint.owner;
    Rigidbody* own = owner.GetComponent<Rigidbody>();
    BodyState* body = own ? own->state : nullptr;
    Rigidbody* other = owner.connectedBody();
    BodyState* connected = other ? other->state : nullptr;
    // With no connected body the joint holds to the world. With one that is named but not in the
    // world yet, nothing is built, since falling back to the world would pin the body in the wrong
    // place.
    if (!body || !body->inWorld || body == connected || (other && !(connected && connected->inWorld))) return;

    const btTransform bodyPose = ToBt(BodyPosition(*body), BodyRotation(*body));
    // Identity makes the connected side world space, so connectedAnchor is then a world point.
    const btTransform connectedPose =
        connected ? ToBt(BodyPosition(*connected), BodyRotation(*connected)) : btTransform::getIdentity();
    if (owner.autoConfigureConnectedAnchor()) {
        // Recomputed from the current poses at each build while the option is on, overwriting the
        // stored value. With unrotated bodies, a body at (0, 5, 0), anchor (0, -1, 0) and
        // connected body at (0, 1, 0) give (0, 3, 0).
        owner.connectedAnchorPoint = FromBt(connectedPose.inverse() * (bodyPose * ToBt(owner.anchor())));
    }
    // Taken once and kept through later builds, so angle 0 stays the same relative rotation. A
    // connected body turned 30 degrees about Y and a body turned 90 give a rest of 60.
    if (!joint.hasRest) {
        joint.restRotation = FromBt(connectedPose.getRotation().inverse() * bodyPose.getRotation());
        joint.hasRest = true;
    }
    // Bullet's frames are in the centre-of-mass frames of the bodies, which turn with their transforms.
    const btTransform frameInBody(btQuaternion::getIdentity(), ToBt(owner.anchor()) - CenterOffset(*body));
    const btVector3 connectedCenter = connected ? CenterOffset(*connected) : btVector3(0, 0, 0);
    const btTransform frameInConnected(ToBt(joint.restRotation), ToBt(owner.connectedAnchor()) - connectedCenter);
    btRigidBody& connectedBody = connected ? *connected->body : btTypedConstraint::getFixedBody();
    auto constraint =
        std::make_unique<btGeneric6DofSpring2Constraint>(*body->body, connectedBody, frameInBody, frameInConnected);
    ApplyLimits(*constraint, owner);
    joint.constraint = std::move(constraint);
    // Bullet's second argument disables collision between the linked bodies, hence the negation.
    dynamicsWorld->addConstraint(joint.constraint.get(), !owner.enableCollision());
    joint.body = body;
    joint.connected = connected;
    // A sleeping body would not react to its new constraint until something else woke it.
    body->body->activate(true);
    if (connected) connected->body->activate(true);
}

// The hinge's place on the connected body is fixed the first time it holds after a connection change, so it
// keeps the bodies where they were then through every later set-up (kinematic switches rebuild the structure).
void WorldCore::BuildHinge(JointState& joint)
{
    HingeJoint& owner = *joint.hinge;
    Rigidbody* own = owner.GetComponent<Rigidbody>();
    BodyState* body = own ? own->state : nullptr;
    Rigidbody* other = owner.connectedBody();
    BodyState* connected = other ? other->state : nullptr;
    // Unlike BuildJoint, a hinge without a connected body gets no constraint; it does not fall
    // back to the world.
    if (!body || !body->inWorld || !connected || !connected->inWorld || body == connected) return;

    const btTransform bodyPose = ToBt(BodyPosition(*body), BodyRotation(*body));
    const btTransform connectedPose = ToBt(BodyPosition(*connected), BodyRotation(*connected));
    const btVector3 axis = ToBt(owner.axis()).normalized();
    if (!joint.hasRest) {
        joint.connectedAnchor = FromBt(connectedPose.inverse() * (bodyPose * ToBt(owner.anchor())));
        const btQuaternion relative = connectedPose.getRotation().inverse() * bodyPose.getRotation();
        // The axis is given in the body's frame; the relative rotation carries it into the
        // connected body's frame, so both sides describe one line in space.
        joint.connectedAxis = FromBt(quatRotate(relative, axis));
        joint.hasRest = true;
    }
    const btVector3 pivotInBody = ToBt(owner.anchor()) - CenterOffset(*body);
    const btVector3 pivotInConnected = ToBt(joint.connectedAnchor) - CenterOffset(*connected);
    joint.constraint = std::make_unique<btHingeConstraint>(*body->body, *connected->body, pivotInBody, pivotInConnected,
                                                           axis, ToBt(joint.connectedAxis));
    dynamicsWorld->addConstraint(joint.constraint.get(), !owner.enableCollision());
    joint.body = body;
    joint.connected = connected;
    body->body->activate(true);
    connected->body->activate(true);
}

// Refreshes the parent links that were queued, then lists bodies so that each comes after the body
// above it. With C under B under A, registered as C, A, B, the result is A, B, C.
void WorldCore::OrderPoses()
{
    posesDirty = false;
    // Only the bodies that arrived, lost a body above them or moved in the hierarchy look for theirs again.
    for (BodyState* body : poseChecks) {
        body->poseCheck = false;
        // The search starts at the parent transform, so the body's own object is not where it
        // begins; a root object has no body above it.
        const Transform* parent = body->owner->transform().parent();
        body->parentBody = parent ? NearestBody(parent->gameObject()) : nullptr;
    }
    poseChecks.clear();
    int deepest = 0;
    for (auto& body : bodies) deepest = std::max(deepest, Depth(*body));
    // Level by level, each in registration order, into the list's kept room.
    poseOrder.clear();
    // One pass over the bodies per level, deepest + 1 in all.
    for (int depth = 0; depth <= deepest; ++depth) {
        for (auto& body : bodies) {
            if (Depth(*body) == depth) poseOrder.push_back(body.get());
        }
    }
}

// Moving an ancestor's transform carries this one along, so the last written world pose is set
// again. It depends on parents being handled first, as in poseOrder. Marking this body as placed
// makes the bodies below it do the same. False means nothing was touched.
bool WorldCore::KeepDraggedPose(BodyState& body)
{
    if (!body.parentBody || !body.parentBody->placedThisPass || !body.hasWritten) return false;
    body.owner->transform().SetPositionAndRotation(body.writtenPosition, body.writtenRotation);
    body.placedThisPass = true;
    return true;
}

}   // namespace physics_detail

// ---- the component ----

ConfigurableJoint::~ConfigurableJoint()
{
    if (state && world) world->core().Unregister(*this);
}

void ConfigurableJoint::OnEnable()
{
    world = PhysicsWorld::Of(engine());
    if (world) world->core().Register(*this);
}

// world stays set but state becomes null, so setters called while disabled just store their
// values. The next OnEnable registers with a new JointState, and the old rest pose is gone.
void ConfigurableJoint::OnDisable()
{
    if (world) world->core().Unregister(*this);
}

void ConfigurableJoint::Changed(bool connectionChanged)
{
    if (world && state) world->core().MarkJointDirty(*state, connectionChanged);
}

void ConfigurableJoint::SetConnectedBody(Rigidbody* body)
{
    // Setting the same body again must not drop the rest pose.
    if (connected.get() == body) return;
    connected = body;
    Changed(true);
}

void ConfigurableJoint::SetAnchor(const Vector3& value)
{
    anchorPoint = value;
    Changed(false);
}

// While the automatic anchor is on, the next build overwrites this value.
void ConfigurableJoint::SetConnectedAnchor(const Vector3& value)
{
    connectedAnchorPoint = value;
    Changed(false);
}

void ConfigurableJoint::SetAutoConfigureConnectedAnchor(bool value)
{
    autoConnectedAnchor = value;
    Changed(false);
}

void ConfigurableJoint::SetEnableCollision(bool value)
{
    collide = value;
    Changed(false);
}

// Motions, limits and drives are read when the constraint is built, so edits to those fields take
// hold after this call and the next build.
void ConfigurableJoint::ApplySettings()
{
    Changed(false);
}

// ---- the hinge ----

HingeJoint::~HingeJoint()
{
    if (state && world) world->core().Unregister(*this);
}

void HingeJoint::OnEnable()
{
    world = PhysicsWorld::Of(engine());
    if (world) world->core().Register(*this);
}

void HingeJoint::OnDisable()
{
    if (world) world->core().Unregister(*this);
}

void HingeJoint::Changed(bool connectionChanged)
{
    if (world && state) world->core().MarkJointDirty(*state, connectionChanged);
}

void HingeJoint::SetConnectedBody(Rigidbody* body)
{
    if (connected.get() == body) return;
    connected = body;
    Changed(true);
}

// Counts as a connection change, unlike the configurable joint's anchor: the hinge's point on the
// connected body is derived from the anchor and stored with the rest pose, so it has to be taken
// again.
void HingeJoint::SetAnchor(const Vector3& value)
{
    anchorPoint = value;
    Changed(true);
}

void HingeJoint::SetAxis(const Vector3& value)
{
    // A zero axis has no direction for BuildHinge to normalize, so the previous axis stays.
    if (value.sqrMagnitude() <= 0.0f) return;
    axisDirection = value;
    Changed(true);
}

void HingeJoint::SetEnableCollision(bool value)
{
    collide = value;
    Changed(false);
}

// False while disabled, before the first build, or when a body was not ready at the last one.
// After a setter the old constraint still counts until the rebuild.
bool HingeJoint::holding() const
{
    return state && state->constraint != nullptr;
}
