/*
 * Moves one car from the callbacks of its driver. Start hooks up the per-step handlers; OnAIUpdate
 * then either glides the body in BasicStep or feeds Accell, Brake and SetSteering, depending on
 * the basicPhysics flag, which ChangeToBasicPhysics switches together with the body, wheel
 * colliders, sound and cart. The glide leaves its speed in cachedVelocity, and FixedUpdate passes
 * it to the body once after a switch to the wheels. Update runs the turn signal in both modes but
 * poses the visible wheels only in wheel mode.
 */
#include "world/traffic/ZAVInputGetTrafficAILow.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"
#include "platform/wheel_collider.h"
#include "world/traffic/TSTrafficAI.h"
#include "world/traffic/TrafficCarAudioManager.h"
#include "world/traffic/ZAVInputGetTrafficCart.h"

namespace {
constexpr float kBlinkPeriod = 0.2f;   // s

void SetLamp(GameObject* lamp, bool on)
{
    if (lamp) lamp->SetActive(on);
}

// A wheel in the air counts as zero slip, which makes the skid voice fade.
float SidewaysSlip(const WheelCollider& wheel)
{
    WheelHit hit;
    return wheel.GetGroundHit(hit) ? hit.sidewaysSlip : 0.0f;
}

// The subscriptions made on every enable are keyed by the component and a number, with handlers that capture
// only the component: those fit the handler's own storage, so a car woken from the pool subscribes without
// allocating (a member-function handler does not fit).
enum Subscription : std::uint64_t { kTurnLeft = 1, kTurnRight, kDayNight };

// Must yield the same key as the Add call with this component and number, or Remove would not find
// the handler.
EventKey KeyOf(const ZAVInputGetTrafficAILow& input, Subscription subscription)
{
    return EventKey::Explicit(static_cast<const Object*>(&input), subscription);
}
}   // namespace

void ZAVInputGetTrafficAILow::Awake()
{
    if (!trafficAI) trafficAI = GetComponent<TSTrafficAI>();
    if (!rigidBody) rigidBody = GetComponentInParent<Rigidbody>();
    // Remembered so that ResetState can restore it when the car is used again.
    if (rigidBody) originalDrag = rigidBody->drag();
}

void ZAVInputGetTrafficAILow::Start()
{
    lastTimeRef = previousTime = Now();
    ApplyCenterOfMass();
    if (trafficAI) {
        // Added here and not in OnEnable, so that a car disabled and enabled again does not add
        // these two handlers a second time.
        trafficAI->OnUpdateAI.Add(this, &ZAVInputGetTrafficAILow::OnAIUpdate);
        trafficAI->UpdateCarSpeed.Add(this, &ZAVInputGetTrafficAILow::UpdateCarSpeed);
    }
    // From now on ResetState may reapply the mode; before Start it leaves that to the call below.
    started = true;
    // Asks for the mode already set, to bring the body, wheel colliders, sound and cart in line
    // with the flag.
    ChangeToBasicPhysics(basicPhysics, false);
}

void ZAVInputGetTrafficAILow::OnEnable()
{
    if (trafficAI) {
        trafficAI->OnTurnLeft.Add(*this, kTurnLeft, [this](bool isTurning) { OnTurnLeft(isTurning); });
        trafficAI->OnTurnRight.Add(*this, kTurnRight, [this](bool isTurning) { OnTurnRight(isTurning); });
    }
    DayNightManagerHD::StateChanged.Add(*this, kDayNight, [this](DayNightManagerHD::DayNightState state) {
        OnDayNightStateChanged(state);
    });
    // The event reports later changes, so the current state is applied by hand; a car enabled at
    // night gets its headlights at once.
    OnDayNightStateChanged(DayNightManagerHD::GetState());
    SetBrakeLights(false);
    ApplyCenterOfMass();
}

void ZAVInputGetTrafficAILow::OnDisable()
{
    if (trafficAI) {
        trafficAI->OnTurnLeft.Remove(KeyOf(*this, kTurnLeft));
        trafficAI->OnTurnRight.Remove(KeyOf(*this, kTurnRight));
    }
    DayNightManagerHD::StateChanged.Remove(KeyOf(*this, kDayNight));
}

void ZAVInputGetTrafficAILow::OnAIUpdate(float steering, float brake, float throttle, float speed, bool isUpSideDown,
                                         Vector3 targetPoint, bool playerDetected)
{
    (void)isUpSideDown;
    const float frame = FrameSeconds();
    // Charges at 2 per second while braking and drains at 1 per second. From 0 the lamps light
    // after about half a second of braking, so short taps do not show; from the cap of 3 they stay
    // lit for about 2 seconds after release.
    brakeLightsIntensity = std::clamp(brakeLightsIntensity + (brake > 0.0f ? 2.0f * frame : -frame), 0.0f, 3.0f);
    SetBrakeLights(BrakeLightsOn());
    if (basicPhysics) {
        BasicStep(brake, targetPoint);
        return;
    }
    const double now = Now();
    deltaTime = static_cast<float>(now - previousTime);
    previousTime = now;
    // A crashed car gets neither throttle nor brake, so it rolls on freely; the steering below is
    // still applied.
    const bool drive = !crashed && (brake != 0.0f || throttle != 0.0f);
    Accell(drive ? throttle : 0.0f, deltaTime);
    Brake(drive ? brake : 0.0f, deltaTime, speed);
    SetSteering(steering);
    if (playerDetected && audioManager) audioManager->ReproduceHornSound(true);
    if (cargoCart) cargoCart->UpdatePrecisionPhysics();
}

void ZAVInputGetTrafficAILow::BasicStep(float brake, Vector3 targetPoint)
{
    Transform& pose = transform();
    // A car lying on its roof stays where it is instead of gliding.
    if (Vector3::Dot(pose.up(), Vector3::up()) < 0.0f) return;
    // Serves as the speed limit of the smoothing step. With the defaults a full brake gives 10 -
    // 0.1 * 1 = 9.9, and the floor of 0 keeps a large brake force from making the limit negative.
    basicAceleration = std::max(0.0f, basicPhysicsLinearSpeed - basicPhysicsBrakeForce * brake);
    const double now = Now();
    // The time since the last glide step, which differs from the frame time when the driver does
    // not step on every frame.
    const float dt = static_cast<float>(now - lastTimeRef);
    lastTimeRef = now;
    lastBasicAceleration = basicAceleration;
    const float frame = FrameSeconds();
    const Vector3 position = pose.position();
    nextPosition = Vector3::SmoothDamp(position, targetPoint, smoothDampVelocity, dt, frame, basicAceleration);
    if (debugInfoMode) {
        engine().log().Error("PARAMETROS: VEL" + smoothDampVelocity.ToString() + " --- TIME :" + std::to_string(dt) +
                             "  --- BASICACCELL: " + std::to_string(basicAceleration));
    }
    const Vector3 toTarget = targetPoint - position;
    // A zero vector has no direction to look along, so a target within 0.00001 m of the car falls
    // back to identity.
    const Quaternion look =
        toTarget.sqrMagnitude() <= 1e-10f ? Quaternion::identity() : Quaternion::LookRotation(toTarget);
    // Turns by a share of the remaining angle: a frame of 0.02 s at turning speed 10 covers a
    // fifth of it.
    globalRotation = Quaternion::Lerp(pose.rotation(), look, frame * basicPhysicsTurningSpeed);
    // Moving 0.2 m in a 0.02 s frame gives 10 m/s. A frame time of zero, as when the game is
    // paused, gives zero instead of a division by zero.
    cachedVelocity = frame > 0.0f ? (nextPosition - position) / frame : Vector3::zero();
    pose.SetPositionAndRotation(nextPosition, globalRotation);
    if (cargoCart) cargoCart->BasicPhysicsUpdate(nextPosition, basicAceleration, basicPhysicsTurningSpeed);
}

void ZAVInputGetTrafficAILow::Accell(float aceleration, float frameSeconds)
{
    (void)frameSeconds;
    velocityDelta = VelocityFactor * aceleration;
    for (WheelCollider* wheel : tractorWheels) {
        // Wheels off the ground get no torque, so they do not spin up before landing.
        if (wheel) wheel->motorTorque = wheel->isGrounded() ? velocityDelta * wheelTorqueFactor : 0.0f;
    }
    if (audioManager) audioManager->ReproduceMotorSound(aceleration);
    if (!rigidBody) return;
    for (WheelCollider* wheel : steeringWheels) {
        if (!wheel || !wheel->isGrounded()) continue;
        WheelHit hit;
        wheel->GetGroundHit(hit);
        // The push follows the contact's forward direction and acts at the wheel, so it also helps
        // the car turn. With the defaults full throttle gives 2 * 10 = 20 for each grounded
        // steering wheel.
        DEBUG_FORCE = hit.forwardDir * (velocityDelta * forceFactor);
        rigidBody->AddForceAtPosition(DEBUG_FORCE, wheel->transform().position());
    }
}

void ZAVInputGetTrafficAILow::Brake(float brakeInput, float frameSeconds, float speed)
{
    (void)frameSeconds;
    velocityDelta = VelocityFactor * brakeInput;
    for (WheelCollider* wheel : tractorWheels) {
        // Zero is written too, because the collider would otherwise keep the torque of the
        // previous step.
        if (wheel) wheel->brakeTorque = brakeInput > 0.0f ? BrakeFactor * brakeInput : 0.0f;
    }
    if (audioManager) audioManager->ReproduceBrakeSound(std::max(brakeInput, 0.0f), speed);
}

void ZAVInputGetTrafficAILow::SetSteering(float steer)
{
    steeringAngle = SteerLimit * steer;
    for (WheelCollider* wheel : steeringWheels) {
        if (wheel) wheel->steerAngle = steeringAngle;
    }
}

void ZAVInputGetTrafficAILow::FixedUpdate()
{
    if (basicPhysics || !initialImpulse || !rigidBody) return;
    // Done once, in the physics step after the switch; the body is already dynamic then, since the
    // switch clears the kinematic state before it sets the flag.
    rigidBody->SetVelocity(cachedVelocity);
    initialImpulse = false;
}

void ZAVInputGetTrafficAILow::Update()
{
    // Comes before the mode check so that gliding cars signal too.
    BlinkStep();
    if (basicPhysics) return;
    for (const ZavrentiSimplePhysicsCarWheel& wheel : wheels) {
        if (!wheel.colliderWheel || !wheel.visualWheel) continue;
        Vector3 position;
        Quaternion rotation;
        wheel.colliderWheel->GetWorldPose(position, rotation);
        Transform& visual = wheel.visualWheel->transform();
        visual.SetPositionAndRotation(position, rotation);
        if (wheel.flipVisuals) {
            // Mirrored wheels are turned half way round, which reverses their rolling direction;
            // negating x makes up for it. A pitch of 10 degrees becomes -10 with y raised by 180.
            const Vector3 euler = visual.localEulerAngles();
            visual.SetLocalEulerAngles(Vector3(-euler.x, euler.y + 180.0f, euler.z));
        }
        if (audioManager) audioManager->ReproduceWheelSkidSound(SidewaysSlip(*wheel.colliderWheel));
    }
}

void ZAVInputGetTrafficAILow::UpdateCarSpeed(float& carSpeed)
{
    // Without a body the caller's value is left as it was.
    if (!rigidBody) return;
    localspeed = transform().InverseTransformDirection(rigidBody->velocity());
    // Turning the velocity into the car's space does not change its length, so this equals the
    // world speed, including sideways and vertical motion.
    carSpeed = localspeed.magnitude();
}

void ZAVInputGetTrafficAILow::SetKinematic(bool kinematic)
{
    // Looks the body up again if the field is empty, so the call also works before Awake.
    Rigidbody* body = rigidBody ? rigidBody : GetComponentInParent<Rigidbody>();
    if (!body || body->isKinematic() == kinematic) return;
    body->SetIsKinematic(kinematic);
    KinematicStateChanged.Raise(kinematic);
}

void ZAVInputGetTrafficAILow::ChangeToBasicPhysics(bool basic, bool vehicleIsStopped)
{
    if (basic) {
        basicPhysics = true;
        SetKinematic(true);
        SetWheelCollidersEnabled(false);
        // Otherwise the first glide step would count all the time spent on the wheels.
        lastTimeRef = Now();
        basicAceleration = lastBasicAceleration;
        globalRotation = transform().rotation();
        // Speed left over from an earlier glide must not carry into this one.
        smoothDampVelocity = Vector3::zero();
        if (audioManager) audioManager->MuteAll(true);
        if (cargoCart) cargoCart->ChangeToBasicPhysics();
        return;
    }
    SetKinematic(false);
    // Must read the flag before it is cleared below: only a real switch from gliding sets the
    // impulse, and a repeated call in wheel mode leaves it alone.
    if (basicPhysics) initialImpulse = !vehicleIsStopped;
    basicPhysics = false;
    previousTime = Now();
    SetWheelCollidersEnabled(true);
    if (audioManager) audioManager->MuteAll(false);
    if (cargoCart) cargoCart->ChangeToPrecisionPhysics();
}

void ZAVInputGetTrafficAILow::ResetState()
{
    ApplyCenterOfMass();
    if (rigidBody) {
        rigidBody->SetUseGravity(true);
        rigidBody->SetDrag(originalDrag);
        rigidBody->SetDetectCollisions(true);
        // Speeds apply only to a dynamic body; a kinematic one is moved through its transform.
        if (!rigidBody->isKinematic()) {
            rigidBody->SetVelocity(Vector3::zero());
            rigidBody->SetAngularVelocity(Vector3::zero());
        }
    }
    // Drops a pending hand-over, so a reused car does not set off with the speed of its last trip.
    // The call below cannot set it again, as it keeps the current mode.
    initialImpulse = false;
    cachedVelocity = Vector3::zero();
    if (started) ChangeToBasicPhysics(basicPhysics, false);
}

void ZAVInputGetTrafficAILow::SetWheelCollidersEnabled(bool enabled)
{
    for (const ZavrentiSimplePhysicsCarWheel& wheel : wheels) {
        if (wheel.colliderWheel) wheel.colliderWheel->SetEnabled(enabled);
    }
}

void ZAVInputGetTrafficAILow::ApplyCenterOfMass()
{
    if (rigidBody) rigidBody->SetCenterOfMass(COM);
}

void ZAVInputGetTrafficAILow::OnTurnLeft(bool isTurning) { StartBlinking(Blinker::Left, isTurning); }

void ZAVInputGetTrafficAILow::OnTurnRight(bool isTurning) { StartBlinking(Blinker::Right, isTurning); }

void ZAVInputGetTrafficAILow::StartBlinking(Blinker lamp, bool isTurning)
{
    // The lamp in use goes dark first; otherwise a change from left to right could leave the left
    // one lit. A false for either side ends whichever signal is running.
    SetLamp(BlinkerLamp(blinkingLamp), false);
    blinking = isTurning;
    blinkingLamp = isTurning ? lamp : Blinker::None;
    // The new lamp lights at once and first toggles 0.2 s later.
    SetLamp(BlinkerLamp(lamp), isTurning);
    nextBlinkTime = Now() + kBlinkPeriod;
}

void ZAVInputGetTrafficAILow::BlinkStep()
{
    GameObject* lamp = BlinkerLamp(blinkingLamp);
    if (!blinking || !lamp || Now() < nextBlinkTime) return;
    lamp->SetActive(!lamp->activeSelf());
    // Counted from now and not from the missed time, so a long frame delays the rhythm instead of
    // causing a burst of toggles.
    nextBlinkTime = Now() + kBlinkPeriod;
}

GameObject* ZAVInputGetTrafficAILow::BlinkerLamp(Blinker lamp) const
{
    if (lamp == Blinker::Left) return turnLeftLight;
    if (lamp == Blinker::Right) return turnRightLight;
    return nullptr;
}

void ZAVInputGetTrafficAILow::SetBrakeLights(bool on) { SetLamp(brakeLights, on); }

void ZAVInputGetTrafficAILow::SetFrontLights(bool on) { SetLamp(frontLights, on); }

void ZAVInputGetTrafficAILow::OnDayNightStateChanged(DayNightManagerHD::DayNightState state)
{
    // Any state other than day or night leaves the headlights as they are.
    if (state == DayNightManagerHD::DayNightState::Day) SetFrontLights(false);
    if (state == DayNightManagerHD::DayNightState::Night) SetFrontLights(true);
}

double ZAVInputGetTrafficAILow::Now() const { return engine().time().time(); }

float ZAVInputGetTrafficAILow::FrameSeconds() const { return engine().time().deltaTime(); }
