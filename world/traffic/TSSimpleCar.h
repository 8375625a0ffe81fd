// The road graph's own driving controller for a traffic car, beside the game's driving adapter: it takes the
// driver's steering, brake and throttle and drives the car either through its wheel colliders (torques and
// steer angles) or, in super simple mode, with forces straight on the body and the wheel colliders off. It also
// runs turn signals, brake lamps, a gear for the engine pitch, and crashes with smoke.
#pragma once

#include <array>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class AudioSource;
class GameObject;
class ParticleSystem;
class Renderer;
class Rigidbody;
class TSTrafficAI;
class Transform;
class WheelCollider;

class TSSimpleCar : public Component {
public:
    std::vector<WheelCollider*> FrontWheels;
    std::vector<WheelCollider*> BackWheels;
    std::vector<WheelCollider*> aditionalBrakeWheels;
    bool playerControlled = false;
    bool engineAudioEnabled = true;
    std::array<float, 5> GearRatio{3.5f, 2.5f, 2.0f, 1.5f, 1.0f};
    int CurrentGear = 0;
    float EngineTorque = 600.0f;
    float MaxEngineRPM = 3000.0f;
    float MinEngineRPM = 1000.0f;
    float maxAcceleration = 5.0f;   // m/s²
    float brakeTorque = 400.0f;
    std::vector<Renderer*> brakeLigths;
    bool enableDisableBrakeLights = false;
    bool superSimplePhysics = false;
    float turnSpeed = 3.0f;   // degrees per physics step at full steering
    float carGrip = 70.0f;
    float maxSpeed = 50.0f;   // m/s
    float maxSpeedToTurn = 0.2f;
    bool upSideDown = false;
    bool crashed = false;
    bool carCanCrash = false;
    std::vector<ParticleSystem*> crashedSmokes;
    float minSpdForCrash = 10.0f;   // m/s of relative speed
    GameObject* turnRightLight = nullptr;
    GameObject* turnLeftLight = nullptr;
    Transform* CoM = nullptr;

    float EngineRPM = 0.0f;
    float RPM = 0.0f;
    float brake = 0.0f;   // lamp level 0..1
    Rigidbody* body = nullptr;
    std::vector<Rigidbody*> bodies;   // the car's own first
    float steering = 0.0f;
    TSTrafficAI* trafficAI = nullptr;
    float speed = 0.0f;
    float lastSpeed = 0.0f;
    float myAccel = 0.0f;
    float mySpeed = 0.0f;
    std::vector<Transform*> frontWheels;
    std::vector<Transform*> rearWheels;
    Vector3 flatVelo;
    Vector3 flatDir;
    float slideSpeed = 0.0f;
    Vector3 engineForce;
    float actualGrip = 0.0f;
    Vector3 impulse;
    float rotation = 0.0f;
    Vector3 localspeed;
    AudioSource* engineSound = nullptr;

    static constexpr float kSteerDegrees = 55.0f;
    static constexpr float kTurnSignalPeriod = 0.2f;   // s

    void OnAIUpdate(float steering, float brake, float throttle, float speed, bool isUpSideDown, Vector3 targetPoint,
                    bool playerDetected);
    void UpdateCarSpeed(float& carSpeed);
    void OnTurnLeft(bool isTurning);
    void OnTurnRight(bool isTurning);
    void ShiftGears();
    void BrakeLight();
    void RotateVisualWheels(float steerAngle);
    void SuperSimplePhysicsUpdate(float throttle);
    void ActivatecrashedSmoke();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    GameObject* blinkingLamp = nullptr;
    double nextBlink = 0.0;

    void SuperSimpleStart();
    void ApplyWheelPhysicsCenterOfMass();
    void SuperSimpleStep(float frame, float f);
    void DragControl(float frame);
    void SuperSimpleFrame();
    void PlayerControlledFrame();
    void WheelPhysicsFrame();
    void SetEnginePitch(float pitch);
    void Blink(GameObject* lamp, bool isTurning);
    void BlinkStep();
    Vector3 FrontWheelPoint() const;
};
