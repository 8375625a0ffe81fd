// The driving adapter of a traffic car. Once per AI step it takes the driver's steering, brake and throttle and
// moves the car in one of two modes: far from the player (basic mode) the body is kinematic and the car glides
// towards the driver's target point with a speed-limited smoothing step; near the player (precision mode) the
// body is dynamic and the wheel colliders get motor torque, brake torque, steer angle and a push force. A switch
// from gliding to wheel physics hands the glide velocity to the body so the car does not stop dead. The adapter
// also runs the turn signals, brake lights and, by the day/night clock, the headlights. Its sounds play only on
// the wheels, and its towed carts hang on their hinges then and glide after it otherwise. Components that follow the
// car's body (its blob shadow) listen to KinematicStateChanged rather than polling the body.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "world/lighting/DayNightManagerHD.h"

class GameObject;
class Rigidbody;
class TSTrafficAI;
class TrafficCarAudioManager;
class WheelCollider;
class ZAVInputGetTrafficCart;

class ZAVInputGetTrafficAILow : public Component {
public:
    enum class TrafficCarType { berlina = 0, pickup = 1, ban = 2, suv = 3, truck = 4, bus = 5 };

    struct ZavrentiSimplePhysicsCarWheel {
        WheelCollider* colliderWheel = nullptr;
        GameObject* visualWheel = nullptr;
        bool flipVisuals = false;   // the visual is mirrored
    };

    TSTrafficAI* trafficAI = nullptr;
    TrafficCarType typeOfVehicle = TrafficCarType::berlina;
    Vector3 COM;   // centre of mass, in the car's space
    bool debugInfoMode = false;
    bool basicPhysics = true;   // true: kinematic glide
    float basicPhysicsLinearSpeed = 10.0f;   // m/s
    float basicPhysicsBrakeForce = 0.1f;
    float basicPhysicsTurningSpeed = 10.0f;
    float brakeLightsIntensity = 0.0f;   // 0..3; the lamps are lit above 1
    bool crashed = false;
    Vector3 localspeed;
    GameObject* turnRightLight = nullptr;
    GameObject* turnLeftLight = nullptr;
    GameObject* brakeLights = nullptr;
    GameObject* frontLights = nullptr;
    Rigidbody* rigidBody = nullptr;
    std::vector<ZavrentiSimplePhysicsCarWheel> wheels;
    std::vector<WheelCollider*> tractorWheels;
    std::vector<WheelCollider*> steeringWheels;
    float velocityDelta = 0.0f;
    bool blinking = false;
    double previousTime = 0.0;
    float deltaTime = 0.0f;
    float SteerLimit = 30.0f;   // degrees at steering 1
    float steeringAngle = 0.0f;
    float VelocityFactor = 2.0f;
    float BrakeFactor = 0.1f;
    float originalDrag = 0.0f;
    float basicAceleration = 0.0f;
    float lastBasicAceleration = 0.0f;
    Quaternion globalRotation;
    Vector3 nextPosition;
    Vector3 smoothDampVelocity;
    Vector3 cachedVelocity;
    double lastTimeRef = 0.0;
    bool initialImpulse = false;
    float forceFactor = 10.0f;
    float wheelTorqueFactor = 1.0f;
    Vector3 DEBUG_FORCE;
    TrafficCarAudioManager* audioManager = nullptr;   // heard only while driving on the wheels
    ZAVInputGetTrafficCart* cargoCart = nullptr;       // the first towed cart, or none

    Event<bool> KinematicStateChanged;

    void OnAIUpdate(float steering, float brake, float throttle, float speed, bool isUpSideDown, Vector3 targetPoint,
                    bool playerDetected);
    void UpdateCarSpeed(float& carSpeed);
    void ChangeToBasicPhysics(bool basic, bool vehicleIsStopped);
    // Switches the car's body between kinematic (true) and dynamic; announces a change only.
    void SetKinematic(bool kinematic);
    void ResetState();
    void OnTurnLeft(bool isTurning);
    void OnTurnRight(bool isTurning);
    void SetBrakeLights(bool on);
    void SetFrontLights(bool on);
    void OnDayNightStateChanged(DayNightManagerHD::DayNightState state);
    void Accell(float aceleration, float frameSeconds);
    void Brake(float brakeInput, float frameSeconds, float speed);
    void SetSteering(float steer);
    bool BrakeLightsOn() const { return brakeLightsIntensity > 1.0f; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    enum class Blinker { None, Left, Right };
    Blinker blinkingLamp = Blinker::None;
    double nextBlinkTime = 0.0;
    bool started = false;

    void BasicStep(float brake, Vector3 targetPoint);
    void SetWheelCollidersEnabled(bool enabled);
    void ApplyCenterOfMass();
    void StartBlinking(Blinker lamp, bool isTurning);
    void BlinkStep();
    GameObject* BlinkerLamp(Blinker lamp) const;
    double Now() const;
    float FrameSeconds() const;
};
