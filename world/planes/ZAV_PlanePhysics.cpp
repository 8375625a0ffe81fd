/*
 * Moves a plane along a path of points by writing velocities straight to its rigidbody.
 * BeginPlaneMovement picks point 0 and frees the body; each fixed step then eases the speeds
 * towards the point's targets, moves, turns and steers, and acts on arrival. Arrival brings in the
 * next point's settings, and coming round to point 0 halts the plane, puts out its lights and
 * tells the controller. Sound and wheel checks run in every fixed step, moving or not.
 */
#include "world/planes/ZAV_PlanePhysics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"
#include "platform/wheel_collider.h"
#include "vehicle/visuals/LightController.h"
#include "world/planes/ZAV_PlanePathPoint.h"
#include "world/planes/ZAV_PlanesController.h"
#include "world/planes/ZAV_PlanesSFX.h"
#include "world/props/VertexPropPainter.h"

namespace {
constexpr float kShortest = 1e-5f;

// Vectors shorter than kShortest give zero, so standing exactly on a target never divides by zero.
Vector3 SafeNormalized(const Vector3& v)
{
    const float length = v.magnitude();
    return length < kShortest ? Vector3{} : v / length;
}

// A smooth step of the way from current to target: rate × time clamped to 0..1, eased as 3s² − 2s³.
float Smoothed(float current, float target, float rate, float time)
{
    float s = std::clamp(rate * time, 0.0f, 1.0f);
    // A product of 0.25 eases to 0.15625, so a step from 0 towards 1000 gives 156.25.
    s = 3.0f * s * s - 2.0f * s * s * s;
    return target * s + current * (1.0f - s);
}
}  // namespace

void ZAV_PlanePhysics::Awake()
{
    if (!rb) rb = GetComponent<Rigidbody>();
    if (DetectNextPointTransform) DetectNextPointTransform->transform().SetLocalScale(MovementPrecisionLimit);
    SetLights(false);
    startingPosition = transform().position();
    startingRotation = transform().rotation();
}

Transform& ZAV_PlanePhysics::Detector() const
{
    return DetectNextPointTransform ? DetectNextPointTransform->transform() : transform();
}

void ZAV_PlanePhysics::SetLights(bool on)
{
    if (staticLights) staticLights->SetLightsActiveState(on);
    if (blinkingLights) blinkingLights->SetLightsActiveState(on);
}

// Velocities are cleared while the body is still dynamic, and only then is it made kinematic.
void ZAV_PlanePhysics::Halt()
{
    if (!rb) return;
    if (!rb->isKinematic()) {
        rb->SetVelocity(Vector3{});
        rb->SetAngularVelocity(Vector3{});
    }
    rb->SetIsKinematic(true);
    movementEnabled = false;
}

void ZAV_PlanePhysics::BeginPlaneMovement(ZAV_PlanesController* controller)
{
    planesControllerRef = controller;
    // Fetching the first point also applies its speeds, locks and gravity before the body is
    // released.
    nextPointData = GetNewTargetPosition(true);
    movementEnabled = true;
    if (rb) rb->SetIsKinematic(false);
    SetLights(true);
}

void ZAV_PlanePhysics::StopPlaneMovement()
{
    Halt();
    transform().SetPositionAndRotation(startingPosition, startingRotation);
    if (rb) {
        rb->SetPosition(startingPosition);
        rb->SetRotation(startingRotation);
    }
}

ZAV_PlanePathPoint* ZAV_PlanePhysics::GetNewTargetPosition(bool firstPoint)
{
    if (Path.empty()) return nullptr;
    if (firstPoint) {
        pathIndex = 0;
    } else {
        // With three points the index runs 0, 1, 2, 0, and the return to 0 ends the run. A
        // single-point path ends at its first arrival.
        pathIndex = (pathIndex + 1) % static_cast<int>(Path.size());
        if (pathIndex == 0) {
            Halt();
            nextPointData = Path[0];
            SetLights(false);
            // Told last, when the plane is already halted and dark. Path[0] is returned as the
            // target, the same point a new run starts with.
            if (planesControllerRef) planesControllerRef->PlaneMovementCompleted(this);
            return Path[0].get();
        }
    }
    ZAV_PlanePathPoint* point = Path[static_cast<std::size_t>(pathIndex)].get();
    nextPointData = point;
    if (point) ApplyPointSettings(*point);
    return point;
}

void ZAV_PlanePhysics::ApplyPointSettings(ZAV_PlanePathPoint& point)
{
    // These are only targets; the current speeds ease towards them in later steps, while the new
    // rate counts at once.
    currentLinearVelocityFactorTarget = point.overrideVelocity ? point.linearVelocity : LinearVelocityFactor;
    currentAngularVelocityFactorTarget = point.overrideVelocity ? point.angularVelocity : AngularVelocityFactor;
    currentAccelerationRate = point.overrideVelocity ? point.acelerationRate : AccelerationRate;
    if (rb) {
        constexpr auto kTilt = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
        const auto locks = static_cast<std::uint32_t>(rb->constraints());
        if (point.freezeRotation) {
            // Only the X and Z rotation bits change, so other locks on the body survive. Pitch and
            // roll are zeroed as well, or the lock would hold whatever tilt the plane had.
            rb->SetConstraints(static_cast<RigidbodyConstraints>(locks | static_cast<std::uint32_t>(kTilt)));
            transform().SetLocalEulerAngles({0.0f, transform().localEulerAngles().y, 0.0f});
        } else {
            rb->SetConstraints(static_cast<RigidbodyConstraints>(locks & ~static_cast<std::uint32_t>(kTilt)));
        }
        rb->SetUseGravity(point.gravity);
    }
    if (point.TeleportToNextPoint && rb) {
        // The plane is put on the point that has just become its target. The body is kinematic
        // during the jump, and both transform and body get the pose so that they agree.
        rb->SetIsKinematic(true);
        transform().SetPositionAndRotation(point.transform().position(), point.transform().rotation());
        rb->SetPosition(point.transform().position());
        rb->SetRotation(point.transform().rotation());
        rb->SetIsKinematic(false);
        if (VertexPropPainter* painter = vertexPainter.get()) painter->ApplyColorToProp();
    }
    // Other manoeuvres leave the shadow as it was.
    if (blobShadow && point.Maneuvre == planeManoeuvre::landing) blobShadow->SetActive(true);
    if (blobShadow && point.Maneuvre == planeManoeuvre::takeOff) blobShadow->SetActive(false);
}

void ZAV_PlanePhysics::FixedUpdate()
{
    const float step = engine().time().fixedDeltaTime();
    if (movementEnabled && nextPointData && rb) {
        const Vector3 forward = SafeNormalized(transform().forward());
        const Vector3 toTarget = SafeNormalized(nextPointData->transform().position() - Detector().position());
        // Cosine of the angle between nose and target: 1 straight ahead, 0 abeam, negative behind.
        // It scales both speed and wheel steering.
        const float goForward = Vector3::Dot(forward, toTarget);
        ApplyForwardVelocity(*nextPointData, step, goForward);
        ApplyTorqueToTurn(*nextPointData, step);
        ApplyWheelAngle(nextPointData->transform(), goForward);
        // The target changes only after all three steering calls, so one step works with one point
        // throughout.
        if (PointReached) {
            nextPointData = GetNewTargetPosition(false);
            PointReached = false;
        }
    }
    UpdateSound();
    UpdateWheels();
}

void ZAV_PlanePhysics::UpdateSound()
{
    if (!planeSFX) return;
    if (!nextPointData || !rb) {
        planeSFX->ReproduceAudio(0.0f, planeManoeuvre::idle);
        return;
    }
    // The ratio is of squared speeds: half of MaxVelocity gives 0.25.
    const float ratio = MaxVelocity > 0.0f ? rb->velocity().sqrMagnitude() / (MaxVelocity * MaxVelocity) : 0.0f;
    planeSFX->ReproduceAudio(ratio, nextPointData->Maneuvre);
}

void ZAV_PlanePhysics::UpdateWheels()
{
    groundedWheels = CheckIfWheelsGrounded();
    // Sounds only on the step where the wheels go from not all grounded to all grounded.
    if (groundedWheels && !previousGroundedWheelsState && planeSFX) planeSFX->ReproduceWheelsLandingSFX(0.5f);
    if (groundedWheels) UpdateWheelsPosition();
    previousGroundedWheelsState = groundedWheels;
}

void ZAV_PlanePhysics::ApplyForwardVelocity(const ZAV_PlanePathPoint& point, float time, float goForward)
{
    currentLinearVelocityFactor = Smoothed(currentLinearVelocityFactor, currentLinearVelocityFactorTarget,
                                           currentAccelerationRate, time);
    velocityDirection = point.useRotationOffset ? point.transform().position() - transform().position()
                                                : transform().forward();
    const Vector3 velocity = rb->velocity();
    // When the wanted motion opposes the present one, the last factor shrinks towards zero instead
    // of a new velocity being set. Rate 0.1 with a 0.02 step keeps 99.8% of it each step. Squared
    // speeds up to 0.1 skip this.
    if (velocity.sqrMagnitude() > 0.1f && Vector3::Dot(velocityDirection * goForward, velocity) < 0.0f) {
        const float share = std::clamp(currentAccelerationRate * time, 0.0f, 1.0f);
        previousVelocityFactor += (0.0f - previousVelocityFactor) * share;
        rb->SetVelocity(SafeNormalized(velocity) * previousVelocityFactor);
    } else {
        // The factor is multiplied by the step: 1000 with a 0.02 step and the target dead ahead
        // gives a speed of 20.
        rb->SetVelocity(SafeNormalized(velocityDirection) * goForward * currentLinearVelocityFactor * time);
        previousVelocityFactor = currentLinearVelocityFactor * goForward * time;
    }
    closeDistance = point.transform().position() - Detector().position();
    // Arrival is a box test around the point, strict on each axis, so a limit of zero on any axis
    // could never be met.
    PointReached = std::abs(closeDistance.x) < MovementPrecisionLimit.x && std::abs(closeDistance.y) < MovementPrecisionLimit.y &&
                   std::abs(closeDistance.z) < MovementPrecisionLimit.z;
}

void ZAV_PlanePhysics::ApplyTorqueToTurn(const ZAV_PlanePathPoint& point, float time)
{
    currentAngularVelocityFactor = Smoothed(currentAngularVelocityFactor, currentAngularVelocityFactorTarget,
                                            currentAccelerationRate, time);
    // With an offset object the nose turns towards that object, while the velocity still heads for
    // the point itself.
    const bool offset = nextPointData && nextPointData->useRotationOffset && point.RotationOffset;
    const Vector3 steering = offset ? point.RotationOffset->transform().position() : point.transform().position();
    DirectionVector = steering - transform().position();
    const Vector3 forward = SafeNormalized(transform().forward());
    const Vector3 direction = SafeNormalized(DirectionVector);
    // With the target behind, the angular velocity is left as it stands.
    if (Vector3::Dot(forward, direction) < 0.0f || time <= 0.0f) return;
    // The cross product is the turning axis, its length the sine of the angle, so the turn fades
    // as the nose lines up. At 30° off, factor 1 and a 0.02 step give 0.5 / 0.02 = 25.
    rb->SetAngularVelocity(Vector3::Cross(forward, direction) * currentAngularVelocityFactor / time);
}

float ZAV_PlanePhysics::ApplyWheelAngle(const Transform& targetPoint, float goForward)
{
    // 0 when the plane faces the way the point does, 1 at a right angle, 2 when opposite. At a
    // right angle with goForward 1 the wheels get -maxAngle.
    const float a = 1.0f - Vector3::Dot(SafeNormalized(transform().forward()), SafeNormalized(targetPoint.forward()));
    for (const planeWheel& wheel : directionWheels) {
        if (wheel.wheelCollider) wheel.wheelCollider->steerAngle = -(a * maxAngle * goForward);
    }
    return a;
}

bool ZAV_PlanePhysics::CheckIfWheelsGrounded() const
{
    // A wheel without a collider counts as grounded, and so does an empty list.
    return std::all_of(tractorWheels.begin(), tractorWheels.end(), [](const planeWheel& wheel) {
        return !wheel.wheelCollider || wheel.wheelCollider->isGrounded();
    });
}

void ZAV_PlanePhysics::UpdateWheelsPosition()
{
    for (const planeWheel& wheel : tractorWheels) {
        if (!wheel.wheelCollider || !wheel.wheelVisual) continue;
        Vector3 position;
        Quaternion rotation;
        wheel.wheelCollider->GetWorldPose(position, rotation);
        wheel.wheelVisual->transform().SetPositionAndRotation(position, rotation);
    }
}
