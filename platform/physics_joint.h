// platform/physics_joint.h: a joint that ties the rigid body on its object to a connected body (or, with none,
// to a point in the world), axis by axis in the body's own axes: each of the three moves and three turns is
// locked, limited or free, and the turns can be pulled back to rest by springs. It carries things that ride
// with a body yet sway on their own, like a camera inside a car.
//
// The anchor is a point in the jointed body's axes (metres, the transform's scale left out); the connected
// anchor is the same point in the connected body's axes, or in the world with no connected body. With
// autoConfigureConnectedAnchor on (the default) the connected anchor is worked out again from the poses each
// time the joint is set up (when the bodies or its settings change), so the joint holds the bodies where they
// are then; with it off the connected anchor stays as set, and the joint pulls the body back to it. The rest
// turn between the bodies is the one they have when the joint is first set up with its connected body.
//
// A joint without a rigid body on its object, or whose connected body is not simulated, holds nothing.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics_rigidbody.h"

class PhysicsWorld;
namespace physics_detail {
struct JointState;
class WorldCore;
}

enum class ConfigurableJointMotion { Locked, Limited, Free };

struct JointDrive {
    float positionSpring = 0.0f;   // N·m per radian back towards rest; 0: no spring
    float positionDamper = 0.0f;   // N·m·s per radian
};

class ConfigurableJoint final : public Component {
public:
    ~ConfigurableJoint() override;

    Rigidbody* connectedBody() const { return connected.get(); }
    // Null ties the body to the world.
    void SetConnectedBody(Rigidbody* body);
    const Vector3& anchor() const { return anchorPoint; }
    void SetAnchor(const Vector3& value);
    // The value in use: worked out by the joint while autoConfigureConnectedAnchor is on.
    const Vector3& connectedAnchor() const { return connectedAnchorPoint; }
    void SetConnectedAnchor(const Vector3& value);
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool value);
    bool enableCollision() const { return collide; }
    void SetEnableCollision(bool value);

    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Locked;
    float linearLimit = 0.0f;          // metres either way along a limited axis
    float lowAngularXLimit = -30.0f;   // degrees
    float highAngularXLimit = 30.0f;
    float angularYLimit = 30.0f;       // degrees either way (at most 90)
    float angularZLimit = 30.0f;
    JointDrive angularXDrive;
    JointDrive angularYZDrive;
    // The motions, limits and drives above take effect at the next physics step after this call.
    void ApplySettings();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::WorldCore;
    void Changed(bool connectionChanged);

    Ref<Rigidbody> connected;
    Vector3 anchorPoint;
    Vector3 connectedAnchorPoint;
    bool autoConnectedAnchor = true;
    bool collide = false;
    PhysicsWorld* world = nullptr;
    physics_detail::JointState* state = nullptr;
};
