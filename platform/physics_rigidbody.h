// platform/physics_rigidbody.h: a simulated body. Its shape is the union of the solid colliders that belong
// to it (see physics_collider.h); its mass is spread over them by volume, which gives the centre of mass and
// the inertia unless the centre of mass is set by hand.
//
// Each physics step, in this order: the game's physics-step hooks add forces; the world reads transforms
// moved by the game (a teleport) into the simulation; wheels apply their suspension; forces and gravity become
// velocity; drag scales it by max(0, 1 - drag * step) (so a drag of +infinity, or any drag of at least
// 1 / step, holds the body still, and never yields a NaN); the solver resolves contacts; poses go back to the
// transforms. Impulse and velocity-change forces act at once.
//
// Values may be set before the body is simulated (while its object is inactive, or on a template); they are
// kept and take effect when it starts.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics_types.h"

class PhysicsWorld;
namespace physics_detail {
struct BodyState;
class WorldCore;
}

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return bodyMass; }
    void SetMass(float value);   // kg; raised to at least 1e-7
    float drag() const { return linearDrag; }
    void SetDrag(float value);   // 1/s, at least 0; +infinity holds the body
    float angularDrag() const { return rotationalDrag; }
    void SetAngularDrag(float value);

    // World space, m/s and rad/s.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    // The same in the body's own axes (rotation only).
    Vector3 localVelocity() const;
    void SetLocalVelocity(const Vector3& value);
    Vector3 localAngularVelocity() const;
    void SetLocalAngularVelocity(const Vector3& value);
    // Velocity of the body's material at a world point (linear plus angular about the centre of mass).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Local space of the body's transform.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();   // back to the one the colliders give
    Vector3 worldCenterOfMass() const;
    Vector3 inertiaTensor() const;   // diagonal, kg·m², in the body's axes

    float maxAngularVelocity() const { return angularLimit; }
    void SetMaxAngularVelocity(float value);   // rad/s
    // The speed at which the solver may push the body out of a penetration.
    float maxDepenetrationVelocity() const { return depenetrationLimit; }
    void SetMaxDepenetrationVelocity(float value);

    RigidbodyInterpolation interpolation() const { return interpolationMode; }
    void SetInterpolation(RigidbodyInterpolation value) { interpolationMode = value; }
    bool isKinematic() const { return kinematic; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return gravity; }
    void SetUseGravity(bool value);
    bool detectCollisions() const { return collisions; }
    void SetDetectCollisions(bool value);
    CollisionDetectionMode collisionDetectionMode() const { return detectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode value);
    RigidbodyConstraints constraints() const { return frozen; }
    void SetConstraints(RigidbodyConstraints value);

    // The simulated pose (not the interpolated one the transform shows between steps). Setting it teleports.
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    // Kinematic bodies move there during the next step, pushing what they meet; dynamic ones teleport.
    void MovePosition(const Vector3& value);
    void MoveRotation(const Quaternion& value);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // Mass-normalised kinetic energy below which the body may fall asleep.
    float sleepThreshold() const { return sleepEnergy; }
    void SetSleepThreshold(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::WorldCore;
    float bodyMass = 1.0f;
    float linearDrag = 0.0f;
    float rotationalDrag = 0.05f;
    float angularLimit = 14.0f;
    float depenetrationLimit = 1e32f;
    float sleepEnergy = 0.005f;
    RigidbodyInterpolation interpolationMode = RigidbodyInterpolation::None;
    CollisionDetectionMode detectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints frozen = RigidbodyConstraints::None;
    bool kinematic = false;
    bool gravity = true;
    bool collisions = true;
    bool customCenterOfMass = false;
    Vector3 customCenter;
    // Held here while the body is not simulated.
    Vector3 pendingVelocity;
    Vector3 pendingAngularVelocity;
    PhysicsWorld* world = nullptr;
    physics_detail::BodyState* state = nullptr;
};
