/*
 * Runs a car on wheel colliders whose own friction is switched off, with the tire forces worked
 * out and applied here instead. OnEnable measures the wheel layout and fills one WheelData per
 * wheel. Each physics step then carries every wheel from its ground hit through contact velocity
 * and ground material to its forces, and ends with aerodynamics and the impact report. Collision
 * callbacks gather impact and drag sums between reports. Update places the visible wheels and
 * refreshes the grounded flags from the last step's contacts.
 */
#include "vehicle/physics/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "vehicle/physics/GroundMaterialManager.h"
#include "vehicle/physics/VehicleRandom.h"

namespace Tarmic {

// Set only while onImpact runs, so a handler, which gets no arguments, can tell which car was hit;
// null otherwise.
VehicleController* VehicleController::current = nullptr;
Event<const PhysicMaterial*, const PhysicMaterial*> VehicleController::NewWheelGroundMaterial;

VehicleController::VehicleController()
{
    // Zero stiffness makes the wheel colliders' built-in friction produce no force. OnEnable gives
    // this curve to both directions of every wheel; with any stiffness left, that grip would add
    // to ApplyTireForces.
    m_colliderFriction.stiffness = 0.0f;
}

VehicleController::~VehicleController() = default;

PhysicsWorld* VehicleController::World() const
{
    return world;
}

Vector3 VehicleController::Gravity() const
{
    // The fallback serves calls made before OnEnable has found the physics world.
    return world ? world->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

// ---- enable ----

void VehicleController::OnEnable()
{
    world = PhysicsWorld::Of(engine());
    m_transform = &transform();
    m_rigidbody = GetComponent<Rigidbody>();
    m_groundMaterialManager = GroundMaterialManager::Instance;

    if (m_rigidbody) {
        m_rigidbody->SetMaxAngularVelocity(14.0f);
        m_rigidbody->SetMaxDepenetrationVelocity(8.0f);
    }
    if (wheels.empty() || !m_rigidbody) {
        SetEnabled(false);
        return;
    }

    // Order matters here: a parametric centre of mass is placed from the vehicle frame, and
    // ComputeForceDistance below reads the centre of mass.
    ComputeVehicleFrame();
    PlaceCenterOfMass();
    m_usesHandbrake = false;
    // Starts every wheel from fresh state on each enable. The entries point into the wheels list,
    // so that list must not grow, shrink or be replaced while the car is enabled.
    m_wheelData.assign(wheels.size(), WheelData{});
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const Wheel& wheel = wheels[i];
        WheelData& wd = m_wheelData[i];
        // One wheel without a collider disables the whole car, as the later steps rely on every
        // entry being complete.
        if (!wheel.wheelCollider) {
            SetEnabled(false);
            return;
        }
        wd.wheel = &wheel;
        wd.isWheelChildOfCaliper = wheel.caliperTransform && wheel.wheelTransform &&
                                   wheel.wheelTransform->transform().IsChildOf(wheel.caliperTransform->transform());
        wd.collider = wheel.wheelCollider;
        wd.transform = &wheel.wheelCollider->transform();
        if (wheel.handbrake) m_usesHandbrake = true;
        // Has to come before ComputeForceDistance, which uses the spring's target position set
        // here.
        UpdateWheelSpring(wd);
        wd.forceDistance = ComputeForceDistance(wd);
        const Vector3 centre = m_transform->InverseTransformPoint(wd.transform->TransformPoint(wd.collider->center));
        // 0 marks a rear wheel and 1 a front wheel; UpdateSteering turns the two in opposite
        // directions.
        wd.positionRatio = centre.z < m_vehicleFrame.middlePoint ? 0.0f : 1.0f;
        wd.tiltAngle = wheel.wheelTransform ? wheel.wheelTransform->transform().localEulerAngles().z : 0.0f;
        // A fresh material equals no other, so the first ground contact always counts as a change.
        wd.lastPhysicMaterial = std::make_shared<PhysicMaterial>();
    }
    for (WheelData& wd : m_wheelData) {
        WheelCollider& collider = *wd.collider;
        collider.forwardFriction = m_colliderFriction;
        collider.sidewaysFriction = m_colliderFriction;
        collider.motorTorque = 1e-5f;   // keeps the collider awake
        UpdateWheelSpring(wd);
        // One substep both below and above the speed threshold, so each physics step solves a
        // wheel once at any speed.
        collider.ConfigureVehicleSubsteps(1000.0f, 1, 1);
    }
    m_lastImpactedMaterial = std::make_shared<PhysicMaterial>();
}

// Splits the wheels into front and rear at their mean z in the car's space, then averages each
// group. Wheels at z 1.4, 1.4, -1.2 and -1.2 give a middle point of 0.1, a front at 1.4 and a rear
// at -1.2. The widths are mean distances from the centre line, so half the track.
void VehicleController::ComputeVehicleFrame()
{
    m_vehicleFrame = VehicleFrame{};
    std::vector<Vector3> centres;
    for (const Wheel& wheel : wheels) {
        if (!wheel.wheelCollider) continue;
        const WheelCollider& collider = *wheel.wheelCollider;
        centres.push_back(transform().InverseTransformPoint(collider.transform().TransformPoint(collider.center)));
    }
    if (centres.empty()) return;
    float sumZ = 0.0f, sumY = 0.0f;
    for (const Vector3& c : centres) {
        sumZ += c.z;
        sumY += c.y;
    }
    const float count = static_cast<float>(centres.size());
    m_vehicleFrame.middlePoint = sumZ / count;
    m_vehicleFrame.baseHeight = sumY / count;
    float frontZ = 0, frontX = 0, rearZ = 0, rearX = 0;
    int fronts = 0, rears = 0;
    for (const Vector3& c : centres) {
        if (c.z < m_vehicleFrame.middlePoint) {
            rearZ += c.z;
            rearX += std::abs(c.x);
            ++rears;
        } else {
            frontZ += c.z;
            frontX += std::abs(c.x);
            ++fronts;
        }
    }
    if (fronts > 0) {
        m_vehicleFrame.frontPosition = frontZ / static_cast<float>(fronts);
        m_vehicleFrame.frontWidth = frontX / static_cast<float>(fronts);
    }
    if (rears > 0) {
        m_vehicleFrame.rearPosition = rearZ / static_cast<float>(rears);
        m_vehicleFrame.rearWidth = rearX / static_cast<float>(rears);
    } else {
        // When all wheels share one z they all count as front. Copying the front values makes the
        // span between the axles zero instead of measuring it from the origin.
        m_vehicleFrame.rearPosition = m_vehicleFrame.frontPosition;
        m_vehicleFrame.rearWidth = m_vehicleFrame.frontWidth;
    }
}

// The parametric position runs from 0 at the rear axle to 1 at the front: with axles at -1.2 and
// 1.4, a value of 0.5 puts the centre at z 0.1. In the other mode a missing transform leaves the
// body's centre of mass as it is.
void VehicleController::PlaceCenterOfMass()
{
    if (!m_rigidbody) return;
    Vector3 point;
    if (centerOfMassMode == CenterOfMassMode::Parametric) {
        const VehicleFrame& frame = m_vehicleFrame;
        point = Vector3(0.0f, frame.baseHeight + centerOfMassHeightOffset,
                        frame.rearPosition + Mathf::Clamp01(centerOfMassPosition) * (frame.frontPosition - frame.rearPosition));
    } else {
        if (!centerOfMassTransform) return;
        point = transform().InverseTransformPoint(centerOfMassTransform->transform().position());
    }
    // FixedUpdate calls this every step unless runtime changes are disallowed, so the body is
    // written only when the point has moved by at least 1e-5 m.
    if ((m_rigidbody->centerOfMass() - point).sqrMagnitude() >= 1e-10f) m_rigidbody->SetCenterOfMass(point);
}

// The inverse of the parametric placement. Any sideways offset is dropped and a point beyond an
// axle is clamped onto it, so the converted centre can differ from the transform's. Coinciding
// axles give position 0.
void VehicleController::FromTransformToParametricCoM()
{
    if (!centerOfMassTransform) return;
    ComputeVehicleFrame();
    const Vector3 local = transform().InverseTransformPoint(centerOfMassTransform->transform().position());
    const float span = m_vehicleFrame.frontPosition - m_vehicleFrame.rearPosition;
    centerOfMassPosition = span == 0.0f ? 0.0f : Mathf::Clamp01((local.z - m_vehicleFrame.rearPosition) / span);
    centerOfMassHeightOffset = local.y - m_vehicleFrame.baseHeight;
    centerOfMassMode = CenterOfMassMode::Parametric;
}

// Raises a spring too weak to carry its wheel's share of the car within the travel, and never
// lowers one. For a 3000 N load and 0.2 m of travel the minimum is 15000 N/m. A 30000 N/m spring
// is kept and sinks 0.1 m, so its target is 0.5; a 10000 N/m one is raised and its target clamps
// to 1. Repeating the call with the same load changes nothing more.
void VehicleController::UpdateWheelSpring(WheelData& wd)
{
    if (!wd.collider || !wd.collider->enabled()) return;
    WheelCollider& collider = *wd.collider;
    const float weight = collider.sprungMass() * -Gravity().y;
    const float travel = collider.suspensionDistance;
    JointSpring spring = collider.suspensionSpring;
    const float oldRate = spring.spring;
    spring.spring = std::max(spring.spring, weight / travel);
    spring.targetPosition = Mathf::Clamp01((weight / oldRate) / travel);
    collider.suspensionSpring = spring;
}

// Height of the centre of mass above the contact point with the suspension at its target. A radius
// of 0.3, a centre of mass 0.1 above the collider, 0.2 of travel and a target of 0.5 give 0.3 +
// 0.1 + 0.1 = 0.5.
float VehicleController::ComputeForceDistance(const WheelData& wd) const
{
    const WheelCollider& collider = *wd.collider;
    const float centreOfMassY = m_rigidbody->centerOfMass().y;
    const float colliderY = m_transform->InverseTransformPoint(collider.transform().position()).y;
    return collider.radius + (centreOfMassY - colliderY) +
           collider.suspensionDistance * (1.0f - collider.suspensionSpring.targetPosition);
}

// ---- pausing ----

void VehicleController::SetPaused(bool value)
{
    // Drops a single step that is still pending, so it cannot run at the next pause.
    m_singleFixedStep = false;
    m_singleUpdateStep = false;
    m_paused = value;
}

void VehicleController::SingleStep()
{
    // A new step is accepted only after both FixedUpdate and Update have used up the previous one.
    if (!m_paused || m_singleFixedStep || m_singleUpdateStep) return;
    m_singleFixedStep = true;
    m_singleUpdateStep = true;
}

void VehicleController::ResetVehicle()
{
    if (!m_rigidbody) return;
    // Only the heading is kept; pitch and roll go to zero, which puts an overturned car back on
    // its wheels. The lift below gives it room to turn over.
    const float yaw = transform().localEulerAngles().y;
    m_rigidbody->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    m_rigidbody->SetPosition(m_rigidbody->position() + Vector3(0.0f, 1.6f, 0.0f));
    m_rigidbody->SetVelocity(Vector3::zero());
    m_rigidbody->SetAngularVelocity(Vector3::zero());
}

// ---- the physics step ----

void VehicleController::FixedUpdate()
{
    showCollisionGizmos = false;
    if (m_paused) {
        if (!m_singleFixedStep) return;
        m_singleFixedStep = false;
    }
    if (!m_rigidbody) return;
    if (!disallowRuntimeChanges) PlaceCenterOfMass();
    throttleInput = Mathf::Clamp(throttleInput, -1.0f, 1.0f);
    brakeInput = Mathf::Clamp01(brakeInput);
    handbrakeInput = Mathf::Clamp01(handbrakeInput);

    const int wheelCount = static_cast<int>(m_wheelData.size());
    // The count comes from the previous step and is cleared further down before the wheels count
    // again. With four wheels it takes three, as 4 / 2 = 2 must be exceeded.
    if (m_referenceCandidateCount > wheelCount / 2) m_referenceBody = m_referenceCandidate;

    Vector3 velocity = m_rigidbody->velocity();
    // Speed is measured against the body the car stands on, so a car parked on a moving platform
    // reads zero.
    if (Rigidbody* reference = m_referenceBody.get()) velocity -= reference->velocity();
    const Vector3 forward = m_transform->forward();
    m_speed = Vector3::Dot(velocity, forward);
    // The angle between nose and travel, in degrees, made negative below when the car slides to
    // its left. Standing still has no direction of travel, so it counts as 0.
    m_speedAngle = velocity.magnitude() * forward.magnitude() < 1e-15f ? 0.0f : Vector3::Angle(velocity, forward);
    if (Vector3::Dot(velocity, m_transform->right()) < 0.0f) m_speedAngle = -m_speedAngle;

    // An equal share of the car's weight for each wheel: 1200 kg on four wheels gives about 2943
    // N.
    const float referenceDownforce = computeExtendedTireData && wheelCount > 0
                                         ? m_rigidbody->mass() * Gravity().magnitude() / static_cast<float>(wheelCount)
                                         : 1.0f;
    m_referenceCandidateCount = 0;
    // The matching branches in Update exclude this combination, so a wheel is not steered and spun
    // twice over.
    const bool visualInStep = wheelUpdateRate == UpdateRate::OnFixedUpdate && wheelPositionMode == PositionMode::Fast;
    if (visualInStep) ComputeSteerAngle();
    const Quaternion carRotation = m_transform->rotation();

    const float step = engine().time().fixedDeltaTime();
    int groundedCount = 0;
    for (WheelData& wd : m_wheelData) {
        if (!wd.collider) continue;
        if (!disallowRuntimeChanges) UpdateWheelSpring(wd);
        if (visualInStep) UpdateSteering(wd, carRotation);
        // These calls build on each other: the suspension takes the ground hit, the local frame
        // completes it and derives the velocities, and the material lookup reads the hit's
        // collider. Keep the tire forces after them, or they would work from the previous step's
        // contact.
        UpdateSuspension(wd, step);
        UpdateLocalFrame(wd, step);
        UpdateGroundMaterial(wd);
        ComputeTireForces(wd);
        ApplyTireForces(wd);
        UpdateWheelSleep(wd);
        if (visualInStep) UpdateVisualWheel(wd, step);
        if (wd.grounded) ++groundedCount;
        if (computeExtendedTireData) ComputeExtendedTireData(wd, referenceDownforce);
    }
    ApplyAerodynamics(groundedCount);
    if (processContacts) ReportImpacts();
}

void VehicleController::UpdateSuspension(WheelData& wd, float deltaTime)
{
    WheelCollider& collider = *wd.collider;
    wd.grounded = collider.GetGroundHit(wd.hit);
    if (!wd.grounded) wd.hit = WheelHit{};
    wd.origin = wd.transform->TransformPoint(collider.center);
    // The hit is from the last solve; the body has moved on by one step since.
    wd.hit.point += m_rigidbody->velocity() * deltaTime;
    if (!wd.grounded) {
        wd.suspensionCompression = 0.0f;
        wd.downforce = 0.0f;
        return;
    }
    const Vector3 local = wd.transform->InverseTransformPoint(wd.hit.point);
    // 0 is fully extended and 1 fully compressed. With a radius of 0.3 and 0.2 of travel, a
    // contact 0.4 below the collider's transform gives 1 - 0.1 / 0.2 = 0.5.
    wd.suspensionCompression = 1.0f - (-local.y - collider.radius) / collider.suspensionDistance;
    wd.hit.force = std::max(0.0f, wd.hit.force);
    wd.downforce = wd.hit.force;
}

void VehicleController::UpdateLocalFrame(WheelData& wd, float deltaTime)
{
    const WheelCollider& collider = *wd.collider;
    const Vector3 up = wd.transform->up();
    if (!wd.grounded) {
        // An airborne wheel is treated as touching at its lowest reach, so it still has a point at
        // which to measure velocity.
        wd.hit.point = wd.origin - up * (collider.suspensionDistance + collider.radius);
        wd.hit.normal = up;
        wd.hit.collider = nullptr;
    }
    Vector3 pointVelocity = m_rigidbody->GetPointVelocity(wd.hit.point);
    Rigidbody* groundBody = wd.hit.collider ? wd.hit.collider->attachedRigidbody() : nullptr;
    // Taking the ground body's velocity at the same point also removes the effect of its rotation,
    // leaving the motion of the tire over the surface.
    if (groundBody) pointVelocity -= groundBody->GetPointVelocity(wd.hit.point);
    // A platform becomes the reference once more than half the wheels stand on it; ground takes over the same way.
    if (groundBody != m_referenceBody.get()) {
        m_referenceCandidate = groundBody;
        ++m_referenceCandidateCount;
    }
    wd.velocity = Vector3::ProjectOnPlane(pointVelocity, wd.hit.normal);
    // x is the sideways speed and y the forward speed; the local forces use the same layout.
    wd.localVelocity = Vector2(Vector3::Dot(wd.velocity, wd.hit.sidewaysDir), Vector3::Dot(wd.velocity, wd.hit.forwardDir));
    if (!wd.grounded) {
        wd.localRigForce = Vector2::zero();
        return;
    }
    // Fades in the force that holds the car on a slope: full up to 0.5 m/s, none from 1 m/s, and
    // (1 - 0.64) / 0.75 = 0.48 at 0.8 m/s.
    const float hold = Mathf::Clamp01((1.0f - wd.velocity.sqrMagnitude()) / 0.75f);
    const Vector3 worldUp = Vector3::up();
    const float lean = Vector3::Dot(worldUp, wd.hit.normal);
    // The load divided by the lean is the weight behind it, and its part along the surface is what
    // gravity pulls downhill. 3000 N on a 10 degree slope gives about 529 N uphill. On a vertical
    // or overhanging surface the division has no use, so a large upward force replaces it.
    const Vector3 uphill = lean > 1e-6f ? Vector3::ProjectOnPlane(worldUp * wd.hit.force / lean, wd.hit.normal)
                                        : worldUp * 100000.0f;
    // The mass resting on the wheel, capped at its sprung mass so a load spike from a bump does
    // not count as extra mass.
    const float mass = std::max(0.0f, std::min(wd.hit.force / -Gravity().y, collider.sprungMass()));
    // The second term is the force that takes away half the contact velocity in one step: for 300
    // kg at 0.1 m/s and a 0.02 s step, 0.5 * 300 * 0.1 / 0.02 = 750 N.
    wd.localRigForce = Vector2(Vector3::Dot(uphill, wd.hit.sidewaysDir), Vector3::Dot(uphill, wd.hit.forwardDir)) * hold -
                       wd.localVelocity * (0.5f * mass / deltaTime);
}

void VehicleController::UpdateGroundMaterial(WheelData& wd)
{
    if (!wd.grounded || !wd.hit.collider) return;
    // Holding a shared pointer keeps the old material alive while the event hands out its raw
    // pointer. An airborne wheel keeps its last material, so landing on the same one raises
    // nothing.
    const std::shared_ptr<PhysicMaterial> before = wd.lastPhysicMaterial;
    UpdateGroundMaterialCached(wd.hit.collider->sharedMaterial(), wd.lastPhysicMaterial, wd.groundMaterial);
    if (wd.lastPhysicMaterial != before) NewWheelGroundMaterial.Raise(before.get(), wd.lastPhysicMaterial.get());
}

// Looks the ground up only when the collider's material differs from the cached one, compared by
// identity. Each wheel has its own cache and the impact code another. Without a manager the cache
// stays untouched, so no material change is ever reported.
void VehicleController::UpdateGroundMaterialCached(const std::shared_ptr<PhysicMaterial>& colliderMaterial,
                                                   std::shared_ptr<PhysicMaterial>& cachedMaterial,
                                                   std::shared_ptr<GroundMaterial>& groundMaterial)
{
    if (!m_groundMaterialManager || colliderMaterial == cachedMaterial) return;
    cachedMaterial = colliderMaterial;
    groundMaterial = m_groundMaterialManager->GetGroundMaterial(colliderMaterial.get());
}

// Both forces grow with the square of the speed: at 30 m/s a drag factor of 0.5 gives 450 N. They
// use the velocity in the world, not relative to a platform, and act between the axles according
// to aeroBalance, at the height of the centre of mass.
void VehicleController::ApplyAerodynamics(int groundedWheels)
{
    const Vector3 velocity = m_rigidbody->velocity();
    const float speedSquared = velocity.sqrMagnitude();
    const Vector3 direction = velocity.magnitude() > 1e-5f ? velocity / velocity.magnitude() : Vector3::zero();
    const VehicleFrame& frame = m_vehicleFrame;
    const Vector3 local(0.0f, m_rigidbody->centerOfMass().y,
                        frame.rearPosition + Mathf::Clamp01(aeroBalance) * (frame.frontPosition - frame.rearPosition));
    const Vector3 point = m_transform->TransformPoint(local);
    if (aeroDrag != 0.0f) m_rigidbody->AddForceAtPosition(-direction * (aeroDrag * speedSquared), point);
    if (groundedWheels > 0 && aeroDownforce != 0.0f) {
        // Scales downforce by how well the motion lines up with the nose, so a car sliding fully
        // sideways gets none.
        const float along = Vector3::Dot(direction, m_transform->forward());
        m_rigidbody->AddForceAtPosition(-m_transform->up() * (aeroDownforce * speedSquared * along), point);
    }
}

// ---- steering ----

void VehicleController::ComputeSteerAngle()
{
    float angle = maxSteerAngle * steerInput;
    // Rises from 0 at 0.1 m/s to 1 at 3 m/s, which keeps the limit and the assist out of the way
    // at walking pace.
    const float ramp = Mathf::Clamp01((m_speed - 0.1f) / 2.9f);
    if (steeringLimit) {
        // 3 / 0 is +infinity (standing: no limit) and 3 / -0 is -infinity (reversing: only the slide angle).
        const float x = Mathf::Clamp01(3.0f / (ramp * m_speed * steeringLimitRatio));
        // At 20 m/s and a ratio of 1 the limit is asin(0.15), about 8.6 degrees. The slide angle
        // can widen it, so the driver can still steer into a slide.
        const float limit = std::min(maxSteerAngle, std::max(std::asin(x) * Mathf::Rad2Deg, std::abs(m_speedAngle)));
        angle = Mathf::Clamp(angle, -limit, limit);
    }
    if (steeringAssist) {
        // Adds steering towards the direction of travel. Slides under 2 degrees are ignored and
        // the effect is complete at 3, so the wheels do not twitch when driving straight.
        angle += m_speedAngle * steeringAssistRatio * ramp * Mathf::Clamp01(std::abs(m_speedAngle) - 2.0f);
    }
    m_steerAngle = Mathf::Clamp(angle, -maxSteerAngle, maxSteerAngle);
}

void VehicleController::UpdateSteering(WheelData& wd, const Quaternion& carRotation)
{
    if (!wd.collider) return;
    // Steered rear wheels turn against the front ones, which tightens the turn.
    wd.steerAngle = wd.wheel->steer ? (wd.positionRatio >= 0.5f ? m_steerAngle : -m_steerAngle) : 0.0f;
    if (disableSteerAngleCorrection) {
        wd.collider->steerAngle = wd.steerAngle;
        return;
    }
    // The angle the steered wheel makes in the car's own plane, for colliders mounted with a tilt.
    const Quaternion wheelRotation = wd.transform->rotation();
    const Vector3 up = wheelRotation * Vector3::up();
    const Vector3 turned = Quaternion::AngleAxis(wd.steerAngle, up) * (wheelRotation * Vector3::forward());
    const Vector3 flat = Vector3::ProjectOnPlane(turned, carRotation * Vector3::up());
    // Angle gives no sign, so the car's right side decides it on the next line.
    float corrected = Vector3::Angle(carRotation * Vector3::forward(), flat);
    if (Vector3::Dot(flat, carRotation * Vector3::right()) < 0.0f) corrected = -corrected;
    wd.collider->steerAngle = corrected;
}

// ---- contacts ----

void VehicleController::OnCollisionEnter(const Collision& collision)
{
    if (collision.relativeVelocity.magnitude() > 4.0f) m_lastStrongImpactTime = engine().time().time();
    if (processContacts) ProcessContacts(collision, true);
}

void VehicleController::OnCollisionStay(const Collision& collision)
{
    if (processContacts) ProcessContacts(collision, false);
}

// Sorts contacts by how fast they close along the normal: beyond the threshold is an impact,
// within it either way is a drag, and faster separation is ignored. The first contact of a fast
// collision counts as an impact at every point. Points and velocities are averaged per call, while
// hardness stays a sum of +1 for hard, -1 for other and 0 for unknown ground.
void VehicleController::ProcessContacts(const Collision& collision, bool firstContact)
{
    if (!m_rigidbody) return;
    m_CollisionSumForce = collision.impulse;
    int impacts = 0, drags = 0;
    Vector3 impactPoints, impactVelocities, dragPoints, dragVelocities;
    float impactHardness = 0.0f, dragHardness = 0.0f;
    const bool fastFirst = firstContact && collision.relativeVelocity.magnitude() > impactMinSpeed;
    for (const ContactPoint& contact : collision.contacts) {
        UpdateGroundMaterialCached(contact.otherCollider ? contact.otherCollider->sharedMaterial() : nullptr,
                                   m_lastImpactedMaterial, m_impactedGroundMaterial);
        float hardness = 0.0f;
        if (m_impactedGroundMaterial) {
            hardness = m_impactedGroundMaterial->surfaceType == GroundMaterial::SurfaceType::Hard ? 1.0f : -1.0f;
        }
        Vector3 pointVelocity = m_rigidbody->GetPointVelocity(contact.point);
        if (collision.rigidbody) pointVelocity -= collision.rigidbody->GetPointVelocity(contact.point);
        const float closing = Vector3::Dot(pointVelocity, contact.normal);
        if (closing < -impactThreeshold || fastFirst) {
            ++impacts;
            impactPoints += contact.point;
            impactVelocities += collision.relativeVelocity;
            impactHardness += hardness;
        } else if (closing < impactThreeshold) {
            ++drags;
            dragPoints += contact.point;
            dragVelocities += pointVelocity;
            dragHardness += hardness;
        }
    }
    if (impacts > 0) {
        const float n = static_cast<float>(impacts);
        ++m_sumImpactCount;
        // Stored in the car's space, since the car may move and turn before ReportImpacts passes
        // the sums on.
        m_sumImpactPosition += m_transform->InverseTransformPoint(impactPoints / n);
        m_sumImpactVelocity += m_transform->InverseTransformDirection(impactVelocities / n);
        m_sumImpactHardness += impactHardness;
    }
    if (drags > 0) {
        const float n = static_cast<float>(drags);
        UpdateDragState(m_transform->InverseTransformPoint(dragPoints / n),
                        m_transform->InverseTransformDirection(dragVelocities / n), dragHardness,
                        engine().time().fixedDeltaTime());
    }
}

// Contacts ease the drag point and velocity towards new values; at a 0.02 s step the position
// moves 20 percent of the way. Update calls this with zeros every frame, which takes the second
// path and lets the velocity die away while the position stays.
void VehicleController::UpdateDragState(const Vector3& position, const Vector3& velocity, float hardness, float deltaTime)
{
    if (velocity.sqrMagnitude() > 0.001f) {
        m_localDragPosition = Vector3::Lerp(m_localDragPosition, position, Mathf::Clamp01(10.0f * deltaTime));
        m_localDragVelocity = Vector3::Lerp(m_localDragVelocity, velocity, Mathf::Clamp01(20.0f * deltaTime));
        m_localDragHardness = hardness;
        return;
    }
    m_localDragVelocity = Vector3::Lerp(m_localDragVelocity, Vector3::zero(), Mathf::Clamp01(10.0f * deltaTime));
}

void VehicleController::ReportImpacts()
{
    const double now = engine().time().time();
    // Impacts inside the interval are not lost; they stay in the sums and go out with the next
    // report.
    if (now - m_lastImpactTime < impactInterval || m_sumImpactCount < 1) return;
    const float count = static_cast<float>(m_sumImpactCount);
    // During the callback the sum fields hold averages over the collected calls. They are cleared
    // right after it, so a handler must copy what it needs.
    m_sumImpactPosition /= count;
    m_sumImpactVelocity /= count;
    current = this;
    if (onImpact) onImpact();
    current = nullptr;
    m_sumImpactCount = 0;
    m_sumImpactPosition = Vector3::zero();
    m_sumImpactVelocity = Vector3::zero();
    m_sumImpactHardness = 0.0f;
    // Shifting the stored time varies the gap between reports: an interval of 0.2 and a random
    // part of 0.4 give gaps of at least 0.12 to 0.28 s.
    m_lastImpactTime = now + impactInterval * VehicleRandom::Range(-impactIntervalRandom, impactIntervalRandom);
}

// ---- the frame ----

void VehicleController::Update()
{
    if (m_paused) {
        // A single step waits here until FixedUpdate has run its half, so the frame shows the new
        // physics state.
        if (!m_singleUpdateStep || m_singleFixedStep) return;
        m_singleUpdateStep = false;
    }
    const float frameTime = m_paused ? engine().time().fixedDeltaTime() : engine().time().deltaTime();
    const Quaternion carRotation = m_transform->rotation();
    if (wheelUpdateRate == UpdateRate::Disabled) {
        ComputeSteerAngle();
        for (WheelData& wd : m_wheelData) UpdateSteering(wd, carRotation);
    } else if (wheelUpdateRate == UpdateRate::OnUpdate || wheelPositionMode == PositionMode::Accurate) {
        ComputeSteerAngle();
        for (WheelData& wd : m_wheelData) {
            UpdateSteering(wd, carRotation);
            UpdateVisualWheel(wd, frameTime);
        }
    }
    if (processContacts) UpdateDragState(Vector3::zero(), Vector3::zero(), m_localDragHardness, frameTime);
    grounded = std::any_of(m_wheelData.begin(), m_wheelData.end(), [](const WheelData& wd) { return wd.grounded; });
    // The empty check matters because all_of is true for an empty list, which would report a car
    // without wheels as fully grounded.
    fullGrounded = !m_wheelData.empty() &&
                   std::all_of(m_wheelData.begin(), m_wheelData.end(), [](const WheelData& wd) { return wd.grounded; });
}

void VehicleController::UpdateVisualWheel(WheelData& wd, float deltaTime)
{
    if (!wd.collider) return;
    const Wheel& wheel = *wd.wheel;
    GameObject* mesh = wheel.wheelTransform.get();
    GameObject* caliper = wheel.caliperTransform.get();
    // With nothing to draw, the step's contact is still passed on through rayHit.
    if (!mesh && !caliper) {
        wd.rayHit.point = wd.hit.point;
        wd.rayHit.normal = wd.hit.normal;
        return;
    }
    const WheelCollider& collider = *wd.collider;
    const bool shown = collider.isActiveAndEnabled();
    for (GameObject* part : {mesh, caliper}) {
        if (part && part->activeSelf() != shown) part->SetActive(shown);
    }
    if (!shown) return;
    float spin = wd.angularPosition + wd.angularVelocity * deltaTime;
    if (invertVisualWheelSpinDirection) spin = -spin;
    // Kept within one turn, so the angle does not lose precision as it grows.
    wd.angularPosition = Mathf::Repeat(spin, 2.0f * Mathf::kPI);

    const Quaternion wheelRotation = wd.transform->rotation();
    const Vector3 up = wheelRotation * Vector3::up();
    // The wheel is drawn 5 percent of its radius into the ground. A radius of 0.3, 0.2 of travel
    // and a compression of 0.5 give 0.1 + 0.015 = 0.115.
    float drop = collider.suspensionDistance * (1.0f - wd.suspensionCompression) + 0.05f * collider.radius;
    if (wheelPositionMode == PositionMode::Fast) {
        wd.rayHit.point = wd.hit.point;
        wd.rayHit.normal = wd.hit.normal;
    } else {
        drop = ContactDrop(wd, up);
    }
    const Vector3 position = wd.transform->position() - up * drop;
    const Quaternion caliperRotation = wheelRotation * Quaternion::AngleAxis(wd.steerAngle, Vector3::up()) *
                                       Quaternion::AngleAxis(wd.tiltAngle, Vector3::forward());
    if (caliper) caliper->transform().SetPositionAndRotation(position, caliperRotation);
    if (!mesh) return;
    const Quaternion spinTurn = Quaternion::AngleAxis(wd.angularPosition * Mathf::Rad2Deg, Vector3::right());
    if (wd.isWheelChildOfCaliper) {
        // The caliper has already given this child its position, steering and tilt, so only the
        // spin is added; setting the world pose as below would apply to wheels outside the
        // caliper.
        mesh->transform().SetLocalRotation(spinTurn);
        return;
    }
    mesh->transform().SetPositionAndRotation(position, caliperRotation * spinTurn);
}

// The step's contact stands for the ground under the wheel: its plane, met by the wheel's line down from the
// collider centre where the wheel is this frame (interpolated with the body), gives the contact to draw at.
float VehicleController::ContactDrop(WheelData& wd, const Vector3& up) const
{
    const WheelCollider& collider = *wd.collider;
    const float extended = collider.suspensionDistance + 0.05f * collider.radius;
    const float reach = collider.suspensionDistance + collider.radius;
    const Vector3 origin = wd.transform->TransformPoint(collider.center);
    const float facing = Vector3::Dot(-up, wd.hit.normal);
    // Distance along the wheel's line to the contact plane. A centre 0.4 above flat ground gives
    // -0.4 / -1 = 0.4, and a centre below the plane gives 0. A plane nearly parallel to the line
    // would make the division blow up, so it gets a distance past the reach and counts as no
    // contact.
    const float distance = wd.grounded && facing < -1e-3f
                               ? std::max(0.0f, Vector3::Dot(wd.hit.point - origin, wd.hit.normal) / facing)
                               : reach + 1.0f;
    if (distance > reach) {
        wd.rayHit = RaycastHit{};
        return extended;
    }
    wd.rayHit = RaycastHit{};
    wd.rayHit.point = origin - up * distance;
    wd.rayHit.normal = wd.hit.normal;
    wd.rayHit.distance = distance;
    wd.rayHit.collider = wd.hit.collider;
    // Matches the drop of the fast mode: 0.4 - 0.95 * 0.3 = 0.115, so the wheel sinks in by the
    // same 5 percent.
    return distance - 0.95f * collider.radius;
}

}   // namespace Tarmic
