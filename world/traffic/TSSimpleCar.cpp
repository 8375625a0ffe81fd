/*
 * Drives one traffic car from the events of TSTrafficAI that Start subscribes to: the AI asks for
 * the speed, then sends steering, brake and throttle to OnAIUpdate. With wheel physics those
 * inputs go straight to the colliders; in super simple mode they become forces kept in fields,
 * which FixedUpdate applies to the body. Update handles what is seen and heard: lamps, gear and
 * engine pitch. Both modes share `mySpeed`, `brake` and `steering`, and `crashed` cuts the drive
 * until the component is enabled again. Awake has to come first, since it gathers the bodies and
 * the AI.
 */
#include "world/traffic/TSSimpleCar.h"

#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/physics_rigidbody.h"
#include "platform/renderer.h"
#include "platform/transform.h"
#include "platform/wheel_collider.h"
#include "world/traffic/TSTrafficAI.h"

namespace {
constexpr float kRadToDeg = 57.2958f;
constexpr float kSuperSimpleComHeight = -2.0f;

Vector3 Scaled(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

void SetLamp(GameObject* lamp, bool on)
{
    if (lamp) lamp->SetActive(on);
}
}   // namespace

// Puts the car's own body at the front of `bodies`, because the position of `CoM` is applied to
// the first entry. The search can return that body too, so it is erased before being inserted,
// which leaves no duplicate.
void TSSimpleCar::Awake()
{
    body = GetComponent<Rigidbody>();
    bodies = gameObject().GetComponentsInChildren<Rigidbody>(true);
    if (body) {
        std::erase(bodies, body);
        bodies.insert(bodies.begin(), body);
    }
    trafficAI = GetComponent<TSTrafficAI>();
    engineSound = GetComponent<AudioSource>();
    if (!engineSound) engineAudioEnabled = false;
}

void TSSimpleCar::Start()
{
    if (trafficAI) {
        trafficAI->OnUpdateAI.Add(this, &TSSimpleCar::OnAIUpdate);
        trafficAI->UpdateCarSpeed.Add(this, &TSSimpleCar::UpdateCarSpeed);
        trafficAI->OnTurnLeft.Add(this, &TSSimpleCar::OnTurnLeft);
        trafficAI->OnTurnRight.Add(this, &TSSimpleCar::OnTurnRight);
    }
    SetLamp(turnLeftLight, false);
    SetLamp(turnRightLight, false);
    if (superSimplePhysics) {
        SuperSimpleStart();
        return;
    }
    if (CoM) ApplyWheelPhysicsCenterOfMass();
}

// The wheel transforms are kept for the visual spin and for the height of the push, while the
// wheel colliders are switched off so that they don't act against the direct forces.
void TSSimpleCar::SuperSimpleStart()
{
    for (WheelCollider* wheel : FrontWheels) {
        if (wheel) frontWheels.push_back(&wheel->transform());
    }
    for (WheelCollider* wheel : BackWheels) {
        if (wheel) rearWheels.push_back(&wheel->transform());
    }
    for (WheelCollider* wheel : gameObject().GetComponentsInChildren<WheelCollider>(true)) wheel->SetEnabled(false);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Vector3 centre = bodies[i]->centerOfMass();
        if (i == 0 && CoM) {
            centre.x = CoM->localPosition().x;
            centre.z = CoM->localPosition().z;
        }
        centre.y = kSuperSimpleComHeight;
        bodies[i]->SetCenterOfMass(centre);
    }
}

// `CoM` must be set; the callers check it. Its local position is multiplied by the car's scale, so
// a marker at height -0.5 on a car scaled by 2 gives -1.
void TSSimpleCar::ApplyWheelPhysicsCenterOfMass()
{
    const Vector3 centre = Scaled(CoM->localPosition(), transform().localScale());
    if (!bodies.empty()) bodies.front()->SetCenterOfMass(centre);
    if (body) body->SetCenterOfMass(centre);
}

void TSSimpleCar::OnEnable()
{
    if (CoM) ApplyWheelPhysicsCenterOfMass();
    crashed = false;
}

void TSSimpleCar::OnAIUpdate(float steeringInput, float brakeInput, float throttle, float reportedSpeed,
                             bool isUpSideDown, Vector3 targetPoint, bool playerDetected)
{
    (void)reportedSpeed;
    (void)targetPoint;
    (void)playerDetected;
    steering = steeringInput;
    upSideDown = isUpSideDown;
    float steerAngle = std::clamp(steeringInput, -1.0f, 1.0f) * kSteerDegrees;
    float motor = std::max(EngineTorque * throttle, 0.0f);
    float brakeForce = brakeTorque * brakeInput;
    if (crashed) {
        steerAngle = 0.0f;
        motor = 0.0f;
        brakeForce = brakeTorque;
    }
    if (superSimplePhysics) {
        RotateVisualWheels(steerAngle);
        SuperSimplePhysicsUpdate(crashed ? 0.0f : throttle);
    } else {
        for (WheelCollider* wheel : FrontWheels) {
            wheel->steerAngle = steerAngle;
            wheel->brakeTorque = brakeForce;
        }
        // No drive at or above the top speed.
        const float perWheel = BackWheels.empty() ? 0.0f : motor / (static_cast<float>(BackWheels.size()) * 0.5f);
        // The torque is divided by half the wheel count: 600 at throttle 0.5 puts 300 on each of
        // two back wheels, or 150 on each of four.
        for (WheelCollider* wheel : BackWheels) {
            wheel->motorTorque = mySpeed < maxSpeed ? perWheel : 0.0f;
            wheel->brakeTorque = brakeForce;
        }
        for (WheelCollider* wheel : aditionalBrakeWheels) wheel->brakeTorque = brakeForce;
    }
    // Braking lifts the level to 1 at once, and each call without it takes off 0.05, so the lamps
    // stay lit for about twenty calls after release. Super simple mode scales its brake force by
    // the same level.
    brake = std::clamp(brake + (brakeForce != 0.0f ? 1.0f : -0.05f), 0.0f, 1.0f);
}

// Answers through the reference. Without a body the caller's value stays as it was, which lets the
// AI go on with its last speed. DragControl measures acceleration from `speed`.
void TSSimpleCar::UpdateCarSpeed(float& carSpeed)
{
    if (!body) return;
    localspeed = transform().InverseTransformDirection(body->velocity());
    carSpeed = speed = localspeed.magnitude();
}

// Only works out the forces; SuperSimpleStep applies them in the physics step. The motion is
// measured in the horizontal plane, and a car pointing straight up or down gets a zero `flatDir`
// and so no drive.
void TSSimpleCar::SuperSimplePhysicsUpdate(float throttle)
{
    if (!body) return;
    const Transform& pose = transform();
    const Vector3 velocity = body->velocity();
    flatVelo = Vector3(velocity.x, 0.0f, velocity.z);
    const Vector3 forward = pose.forward();
    const Vector3 flatForward(forward.x, 0.0f, forward.z);
    flatDir = flatForward.magnitude() > 1e-5f ? flatForward.normalized() : Vector3::zero();
    slideSpeed = Vector3::Dot(pose.right(), flatVelo);
    mySpeed = flatVelo.magnitude();
    const float mass = body->mass();
    engineForce = flatDir * (EngineTorque * 10.0f * throttle * mass);
    // Grip goes from 100 at rest to `carGrip` at 50 m/s and above: with 70 it is 85 at 25 m/s.
    actualGrip = 100.0f + (carGrip - 100.0f) * std::clamp(mySpeed * 0.02f, 0.0f, 1.0f);
    const PhysicsWorld* world = PhysicsWorld::Of(engine());
    const float gravity = world ? std::fabs(world->gravity().y) : 9.81f;
    impulse = pose.right() * -(actualGrip * slideSpeed * mass * gravity);
}

// Front wheels get an absolute rotation because their steer angle is replaced on each call, so the
// spin has to be summed in `rotation`; rear wheels just turn on by this step's share.
void TSSimpleCar::RotateVisualWheels(float steerAngle)
{
    const float d = mySpeed * 1.6f * engine().time().deltaTime();
    rotation += d;
    for (Transform* wheel : frontWheels) wheel->SetLocalEulerAngles({rotation * kRadToDeg, steerAngle, 0.0f});
    for (Transform* wheel : rearWheels) wheel->Rotate({d * kRadToDeg, 0.0f, 0.0f});
}

void TSSimpleCar::FixedUpdate()
{
    if (!body) return;
    const float frame = engine().time().fixedDeltaTime();
    if (frame <= 0.0f) return;
    if (superSimplePhysics && !crashed && !upSideDown) {
        // The step length cancels out in SuperSimpleStep: 0.01 s gives f = 2 and a scale of 0.02,
        // the same as 0.02 s with f = 1.
        SuperSimpleStep(frame, 0.02f / frame);
    } else {
        mySpeed = body->velocity().magnitude();
    }
    DragControl(frame);
}

// Needs at least one front wheel; SuperSimpleStep checks that before calling.
Vector3 TSSimpleCar::FrontWheelPoint() const
{
    const Vector3 centre = transform().position();
    return {centre.x, frontWheels.front()->position().y, centre.z};
}

void TSSimpleCar::SuperSimpleStep(float frame, float f)
{
    const float scale = frame * f;
    const bool hasFront = !frontWheels.empty();
    if (mySpeed < maxSpeed) {
        if (hasFront) body->AddForceAtPosition(engineForce * scale, FrontWheelPoint());
        else body->AddForce(engineForce * scale);
    }
    // Turns the body directly, without the wheels. Half steering at a `turnSpeed` of 3 gives 1.5
    // degrees per step, and the speed check keeps a standing car from turning on the spot.
    if (mySpeed > maxSpeedToTurn) body->MoveRotation(body->rotation() * Quaternion::Euler(0.0f, turnSpeed * steering, 0.0f));
    const Vector3 velocity = body->velocity();
    if (brake > 0.0f && velocity.sqrMagnitude() > 0.0f) {
        if (hasFront) {
            body->AddForceAtPosition(-(velocity.normalized() * (brakeTorque * brake * scale)), FrontWheelPoint());
        } else {
            // This force runs along the car's heading, so its sign has to come from the direction
            // of travel, or braking while rolling backwards would speed the car up.
            const float direction = transform().InverseTransformDirection(velocity).z < 0.0f ? -1.0f : 1.0f;
            body->AddForce(flatDir * (direction * brakeTorque * -10.0f * body->mass() * brake * scale));
        }
    }
    body->AddForce(impulse * scale);
}

// Holds back acceleration above `maxAcceleration` by raising the drag 0.1 per step, and lowers it
// again afterwards. The result is kept at speed / 125 or more, which is 0.2 at 25 m/s.
void TSSimpleCar::DragControl(float frame)
{
    myAccel = (speed - lastSpeed) / frame;
    float drag = body->drag();
    if (myAccel > maxAcceleration) drag += 0.1f;
    else if (drag > 0.1f) drag -= 0.1f;
    body->SetDrag(std::max(drag, speed / 125.0f));
    lastSpeed = speed;
}

void TSSimpleCar::Update()
{
    // Comes before the crash check, so a signal goes on blinking on a crashed car.
    BlinkStep();
    if (crashed) return;
    if (superSimplePhysics) {
        SuperSimpleFrame();
        return;
    }
    if (playerControlled) PlayerControlledFrame();
    WheelPhysicsFrame();
}

void TSSimpleCar::SuperSimpleFrame()
{
    if (upSideDown) return;
    for (Rigidbody* part : bodies) {
        Vector3 centre = part->centerOfMass();
        // The centre sinks as the car gets faster: 0 at 10 m/s, -1 at 45 and -2 from 80 up.
        centre.y = -std::min((part->velocity().magnitude() - 10.0f) / 35.0f, 2.0f);
        part->SetCenterOfMass(centre);
    }
    if (maxSpeed != 0.0f) SetEnginePitch(std::min(std::fabs(mySpeed / maxSpeed) + 0.75f, 2.0f));
    BrakeLight();
}

void TSSimpleCar::PlayerControlledFrame()
{
    const Input* input = Input::Of(engine());
    const float horizontal = input ? input->GetAxis("Horizontal") : 0.0f;
    const float torque = EngineTorque * (input ? input->GetAxis("Vertical") : 0.0f);
    // Narrows the steering with speed: half the top speed leaves 0.5, or 27.5 degrees. At least
    // 0.05 remains, also when `maxSpeed` is zero.
    const float limit = std::max(1.0f - (maxSpeed != 0.0f ? mySpeed / maxSpeed : 1.0f), 0.05f);
    steering = std::clamp(horizontal, -limit, limit);
    for (WheelCollider* wheel : FrontWheels) {
        wheel->steerAngle = steering * kSteerDegrees;
        wheel->brakeTorque = 0.0f;
    }
    const float perWheel = BackWheels.empty() ? 0.0f : torque / (static_cast<float>(BackWheels.size()) * 0.5f);
    for (WheelCollider* wheel : BackWheels) {
        wheel->motorTorque = mySpeed < maxSpeed ? perWheel : -EngineTorque / 5.0f;
        wheel->brakeTorque = 0.0f;
    }
    for (WheelCollider* wheel : aditionalBrakeWheels) wheel->brakeTorque = 0.0f;
    brake = std::clamp(brake - 0.05f, 0.0f, 1.0f);
}

void TSSimpleCar::WheelPhysicsFrame()
{
    if (!BackWheels.empty()) {
        float sum = 0.0f;
        for (const WheelCollider* wheel : BackWheels) sum += wheel->rpm();
        RPM = (RPM + sum) / static_cast<float>(BackWheels.size());
    }
    EngineRPM = RPM * GearRatio[std::size_t(std::clamp(CurrentGear, 0, static_cast<int>(GearRatio.size()) - 1))];
    ShiftGears();
    if (MaxEngineRPM != 0.0f) SetEnginePitch(std::min(std::fabs(EngineRPM / MaxEngineRPM) + 0.75f, 2.0f));
    if (!FrontWheels.empty()) BrakeLight();
}

// Picks the first gear that brings the engine below `MaxEngineRPM` or, when it runs too slowly,
// the last one that keeps it above `MinEngineRPM`. At a wheel RPM of 1000 in gear 0 the engine is
// at 3500, so gear 1 with 2500 is chosen. If none fits, the gear stays. `EngineRPM` follows on the
// next frame.
void TSSimpleCar::ShiftGears()
{
    const int gears = static_cast<int>(GearRatio.size());
    if (EngineRPM >= MaxEngineRPM) {
        for (int i = 0; i < gears; ++i) {
            if (RPM * GearRatio[std::size_t(i)] < MaxEngineRPM) {
                CurrentGear = i;
                return;
            }
        }
        return;
    }
    if (EngineRPM > MinEngineRPM) return;
    for (int j = gears - 1; j >= 0; --j) {
        if (RPM * GearRatio[std::size_t(j)] > MinEngineRPM) {
            CurrentGear = j;
            return;
        }
    }
}

void TSSimpleCar::BrakeLight()
{
    if (!enableDisableBrakeLights) return;
    for (Renderer* lamp : brakeLigths) {
        if (lamp) lamp->SetEnabled(brake != 0.0f);
    }
}

void TSSimpleCar::SetEnginePitch(float pitch)
{
    if (engineAudioEnabled && engineSound) engineSound->SetPitch(pitch);
}

void TSSimpleCar::OnTurnLeft(bool isTurning) { Blink(turnLeftLight, isTurning); }

void TSSimpleCar::OnTurnRight(bool isTurning) { Blink(turnRightLight, isTurning); }

void TSSimpleCar::Blink(GameObject* lamp, bool isTurning)
{
    if (!isTurning) {
        SetLamp(lamp, false);
        // Ending one side's signal must not stop the other side if that one has taken over the
        // blinking.
        if (blinkingLamp == lamp) blinkingLamp = nullptr;
        return;
    }
    blinkingLamp = lamp;
    SetLamp(lamp, true);
    nextBlink = engine().time().time() + kTurnSignalPeriod;
}

void TSSimpleCar::BlinkStep()
{
    if (!blinkingLamp || engine().time().time() < nextBlink) return;
    blinkingLamp->SetActive(!blinkingLamp->activeSelf());
    nextBlink = engine().time().time() + kTurnSignalPeriod;
}

void TSSimpleCar::OnCollisionEnter(const Collision& collision)
{
    if (!carCanCrash || collision.relativeVelocity.magnitude() <= minSpdForCrash) return;
    crashed = true;
    // The AI keeps its own flag, which makes UpSideDownCheck count towards a forced respawn.
    if (trafficAI) trafficAI->crashed = true;
    ActivatecrashedSmoke();
}

void TSSimpleCar::ActivatecrashedSmoke()
{
    for (ParticleSystem* smoke : crashedSmokes) {
        if (!smoke) continue;
        smoke->emission.enabled = true;
        smoke->Play();
    }
}
