// The driven car's contact visuals. Every contact point of the car's collisions is sorted into an impact (the
// surfaces close faster than impactThreeshold) or a drag (they slide); impacts are averaged in the car's local
// space and released as one batch at most once per interval (0.12 .. 0.28 s), drags are smoothed each step.
// The camera's collision shake and landing effects and the body damage read the results.
//
// Contacts with wheel colliders never count: the wheels touch the road all the time.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"

class Collider;
class Rigidbody;

namespace ZAVVP {

class ZAVVP_VehicleDamage;

class ZAVVP_CarVisuals : public Component {
public:
    float impactThreeshold = 0.6f;       // normal speed (m/s) between drags and impacts
    float impactInterval = 0.2f;         // seconds between released impact batches
    float impactIntervalRandom = 0.4f;   // spread of the interval, as a fraction of it
    float impactMinSpeed = 2.0f;         // on first contact, a faster relative speed (m/s) is always an impact

    // The released batch: car-local point and velocity, zero on frames without a release.
    Vector3 localImpactPosition;
    Vector3 localImpactVelocity;
    bool localImpactSoftSurface = false;
    // Smoothed car-local point and velocity of sliding contact.
    Vector3 localDragPosition;
    Vector3 localDragVelocity;
    bool localDragSoftSurface = false;
    // The drag as sampled when an impact batch is released; the velocity is zero on other frames.
    Vector3 localDragPositionDiscrete;
    Vector3 localDragVelocityDiscrete;

    Ref<Rigidbody> _rigidbody;
    Ref<ZAVVP_VehicleDamage> _vehicleDamage;

    // The driven car's signed speed in m/s, refreshed each frame.
    float lastCarSpeed() const { return _lastCarSpeed; }

    Event<> collisionEnter;   // first contact of a collision
    Event<> collisionExit;    // its last contact ended

    int m_sumImpactCount = 0;
    int m_sumImpactCountSoft = 0;
    Vector3 m_sumImpactPosition;
    Vector3 m_sumImpactVelocity;
    float m_lastImpactTime = 0.0f;

    // A collider with a physic material and no rigid body is soft; everything else is hard.
    static bool IsSoftSurface(const Collider& collider);

    void ProcessContacts(const Collision& collision, bool forceImpact);
    void ProcessDrags(const Vector3& position, const Vector3& velocity, bool soft);
    void ProcessImpacts();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

private:
    bool DamageIsBouncing() const;
    void FindRigidbody();

    float _lastCarSpeed = 0.0f;
};

}   // namespace ZAVVP
