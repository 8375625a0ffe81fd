// platform/physics_hinge_joint.h: a hinge that ties the rigid body on its object to a connected body: the two
// keep the anchor point together and turn freely about one axis only (a towed cart on its tow bar). With no
// connected body the hinge holds nothing and the body is free.
//
// The anchor and the axis are in the jointed body's own axes (metres, the transform's scale left out). Where the
// anchor lies on the connected body is taken from the poses when the hinge first holds after its connected body
// was set, and kept from then on, so the hinge survives the bodies turning kinematic or dynamic and back without
// drifting. A hinge whose connected body is not simulated, or without a rigid body on its object, holds nothing.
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

class HingeJoint final : public Component {
public:
    ~HingeJoint() override;

    Rigidbody* connectedBody() const { return connected.get(); }
    // Null frees the body.
    void SetConnectedBody(Rigidbody* body);
    const Vector3& anchor() const { return anchorPoint; }
    void SetAnchor(const Vector3& value);
    const Vector3& axis() const { return axisDirection; }
    // Any length but zero; a zero axis is ignored.
    void SetAxis(const Vector3& value);
    bool enableCollision() const { return collide; }
    void SetEnableCollision(bool value);
    // The hinge holds the bodies in the current physics step.
    bool holding() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::WorldCore;
    void Changed(bool connectionChanged);

    Ref<Rigidbody> connected;
    Vector3 anchorPoint;
    Vector3 axisDirection{1.0f, 0.0f, 0.0f};
    bool collide = false;
    PhysicsWorld* world = nullptr;
    physics_detail::JointState* state = nullptr;
};
