/*
 * Animates a car's wheels from streamed values. Init regroups the visible parts and sets
 * canUpdate, without which the other calls do nothing. The two setters only store the newest rates
 * and steer angle in netWheels; Update then integrates the spin and poses each wheel from its
 * collider every frame, so motion goes on between samples.
 */
#include "multiplayer/car/NetVehicleWheels.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/transform.h"

namespace {
// Copying the collider's local pose is right only because the group repeats the frame of the
// colliders' parent.
void NetVehicleWheelsMoveUnder(GameObject* part, Transform& group, const Transform& collider)
{
    if (!part) return;
    part->transform().SetParent(&group, true);
    part->transform().SetLocalPosition(collider.localPosition());
    part->transform().SetLocalRotation(collider.localRotation());
}
}  // namespace

void NetVehicleWheels::Init()
{
    // Only the list sizes are checked here; empty entries are handled wheel by wheel.
    if (wheels.size() < kWheels || calipers.size() < kWheels || wheelColliders.size() < kWheels) return;
    WheelCollider* first = wheelColliders[0].get();
    Transform* colliderParent = first ? first->transform().parent() : nullptr;
    if (!colliderParent) return;
    // Copied local values give the same frame when the colliders' parent also sits directly under
    // this transform.
    GameObject& group = engine().CreateGameObject("WheelColliders_lerp", transform());
    group.transform().SetLocalPosition(colliderParent->localPosition());
    group.transform().SetLocalRotation(colliderParent->localRotation());
    group.transform().SetLocalScale(colliderParent->localScale());
    wheelColliderGroup = &group;
    for (int i = 0; i < kWheels; ++i) SetUpWheel(i);
    canUpdate = true;
}

void NetVehicleWheels::SetUpWheel(int index)
{
    NetWheel& wheel = netWheels[static_cast<std::size_t>(index)];
    const auto at = static_cast<std::size_t>(index);
    wheel = NetWheel{.wheelTransform = wheels[at], .caliperTransform = calipers[at],
                     .wheelCollider = wheelColliders[at], .steer = index < 2};
    GameObject* visual = wheel.wheelTransform.get();
    // Read before the move below, which overwrites the rotation and would lose the camber.
    if (visual) wheel.tiltAngle = visual->transform().eulerAngles().z;
    WheelCollider* collider = wheel.wheelCollider.get();
    if (!collider) return;
    Transform& group = wheelColliderGroup->transform();
    NetVehicleWheelsMoveUnder(visual, group, collider->transform());
    NetVehicleWheelsMoveUnder(wheel.caliperTransform.get(), group, collider->transform());
}

void NetVehicleWheels::UpdateAngularVelocity(const Vector4& radiansPerSecond)
{
    if (!canUpdate) return;
    // Components x, y, z and w belong to wheels 0, 1, 2 and 3.
    const std::array<float, kWheels> rates{radiansPerSecond.x, radiansPerSecond.y, radiansPerSecond.z,
                                           radiansPerSecond.w};
    for (std::size_t i = 0; i < netWheels.size(); ++i) netWheels[i].angularVelocity = rates[i];
}

void NetVehicleWheels::UpdateSteertAngle(float degrees)
{
    if (!canUpdate) return;
    for (NetWheel& wheel : netWheels)
        if (wheel.steer) wheel.steerAngle = degrees;
}

void NetVehicleWheels::Update()
{
    if (!canUpdate) return;
    for (NetWheel& wheel : netWheels) PlaceWheel(wheel);
}

void NetVehicleWheels::PlaceWheel(NetWheel& wheel)
{
    WheelCollider* collider = wheel.wheelCollider.get();
    if (!collider) return;
    Vector3 pose;
    Quaternion ignored;
    collider->GetWorldPose(pose, ignored);
    const Transform* parent = collider->transform().parent();
    // Example: with an unmoved parent, pose (0.8, 0.3, 1.4) and centre (0, 0.1, 0) give (0.8, 0.2,
    // 1.4).
    const Vector3 local = (parent ? parent->InverseTransformPoint(pose) : pose) - collider->center;
    // The remainder keeps the angle small over a long drive: 5 rad plus 100 rad/s for 0.02 s is 7,
    // stored as about 0.717. A negative rate gives a negative angle.
    wheel.angularPosition =
        std::fmod(wheel.angularVelocity * engine().time().deltaTime() + wheel.angularPosition, 2.0f * Mathf::kPI);
    // The order matters: the rightmost turn acts first, so steering happens inside the tilted
    // frame and the spin added below stays about the wheel's own axle.
    const Quaternion steered = collider->transform().rotation() *
                               Quaternion::AngleAxis(wheel.tiltAngle, Vector3::forward()) *
                               Quaternion::AngleAxis(wheel.steerAngle, Vector3::up());
    if (GameObject* visual = wheel.wheelTransform.get()) {
        visual->transform().SetLocalPosition(local);
        const Quaternion spin = Quaternion::AngleAxis(wheel.angularPosition * Mathf::Rad2Deg, Vector3::right());
        visual->transform().SetRotation(steered * spin);
    }
    // The calliper steers and tilts with the wheel but does not take the spin.
    if (GameObject* caliper = wheel.caliperTransform.get()) {
        caliper->transform().SetLocalPosition(local);
        caliper->transform().SetRotation(steered);
    }
}
