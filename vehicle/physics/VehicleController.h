// The wheel-collider vehicle physics of every drivable car. It sits on the car's root next to its rigid body
// and turns four inputs (steerInput, throttleInput, brakeInput, handbrakeInput, written before each physics
// step by the car-input adapter) into forces on the body, each physics step. The wheel colliders are only
// springs and ground probes: their own tire friction is switched off and every tire force is computed here
// (VehicleControllerTires.cpp). It also places the visual wheels and callipers each frame, sums impacts and
// body drag for sound and effects, and exposes per-wheel data (wheelData) that tire effects, audio and the
// car object read. Lateral quantities of a wheel are the x of its 2-vectors, longitudinal ones the y.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/physics.h"
#include "vehicle/physics/CommonTools.h"
#include "vehicle/physics/GroundMaterial.h"

class GroundMaterialManager;

namespace Tarmic {

class VehicleController : public Component {
public:
    enum class CenterOfMassMode { Transform = 0, Parametric = 1 };
    enum class BrakeMode { Slip = 0, Ratio = 1 };
    // When the visual wheels are updated.
    enum class UpdateRate { OnUpdate = 0, OnFixedUpdate = 1, Disabled = 2 };
    // How the visual wheel height is found.
    enum class PositionMode { Accurate = 0, Fast = 1 };

    // One wheel as set up on the template; wheels keeps template order.
    struct Wheel {
        Ref<WheelCollider> wheelCollider;
        Ref<GameObject> wheelTransform;     // visual wheel mesh (optional)
        Ref<GameObject> caliperTransform;   // visual brake calliper (optional)
        bool steer = false;
        bool drive = false;
        bool brake = true;
        bool handbrake = false;
        bool DEBUG = false;                 // no effect
        float sidewaysForceFactor = 0.0f;   // extra lateral force at low speed (custom controller only)
        float sidewaysForceFactor_SpeedLimit = 2.4f;
    };

    // Runtime data of wheel i of wheels, made when the controller is enabled.
    struct WheelData {
        const Wheel* wheel = nullptr;
        Ref<WheelCollider> collider;
        Transform* transform = nullptr;     // the collider's transform; valid while collider is
        Vector3 origin;                     // world centre of the collider, each physics step
        float forceDistance = 0.0f;         // contact to centre-of-mass height (anti-roll lever)
        float steerAngle = 0.0f;            // degrees, before correction
        float tiltAngle = 0.0f;             // local z rotation of the visual wheel when enabled, degrees
        bool grounded = false;
        WheelHit hit;
        std::shared_ptr<GroundMaterial> groundMaterial;   // kept while airborne
        float suspensionCompression = 0.0f;               // 0 extended .. 1 compressed
        float downforce = 0.0f;                           // never negative
        Vector3 velocity;                                 // contact velocity in the ground plane
        Vector2 localVelocity;
        Vector2 localRigForce;              // holds the car against creeping and sliding down slopes
        bool isBraking = false;
        float finalInput = 0.0f;            // drive (signed) or brake (positive) demand
        Vector2 tireSlip;                   // m/s
        Vector2 tireForce;                  // N
        Vector2 dragForce;
        Vector2 rawTireForce;               // friction limit split on the two directions
        float angularVelocity = 0.0f;       // rad/s
        float angularPosition = 0.0f;       // 0..2π
        std::shared_ptr<PhysicMaterial> lastPhysicMaterial;
        RaycastHit rayHit;                  // contact of the visual wheel
        float positionRatio = 0.0f;         // 1 front, 0 rear
        bool isWheelChildOfCaliper = false;
        float combinedTireSlip = 0.0f;      // with computeExtendedTireData
        float downforceRatio = 0.0f;        // with computeExtendedTireData
    };

    // Local coordinates of the car's own transform.
    struct VehicleFrame {
        float frontPosition = 0.0f;
        float rearPosition = 0.0f;
        float baseHeight = 0.0f;
        float frontWidth = 0.0f;
        float rearWidth = 0.0f;
        float middlePoint = 0.0f;
    };

    VehicleController();
    ~VehicleController() override;

    // ---- settings (template values; these are the defaults) ----
    std::vector<Wheel> wheels;
    CenterOfMassMode centerOfMassMode = CenterOfMassMode::Parametric;
    float centerOfMassPosition = 0.5f;     // 0 rear axle .. 1 front axle
    float centerOfMassHeightOffset = 0.0f;
    Ref<GameObject> centerOfMassTransform;
    float maxSpeedForward = 27.78f;
    float maxSpeedReverse = 12.0f;
    float tireFriction = 1.0f;
    float rollingResistance = 0.05f;
    float antiRoll = 0.2f;
    float maxSteerAngle = 35.0f;
    float aeroDrag = 0.0f;
    float aeroDownforce = 1.0f;
    float driveBalance = 0.5f;
    float brakeBalance = 0.5f;
    float tireFrictionBalance = 0.5f;
    float aeroBalance = 0.5f;
    float handlingBias = 0.5f;
    float maxDriveForce = 2000.0f;
    float forceCurveShape = 0.5f;
    float maxDriveSlip = 4.0f;
    float driveForceToMaxSlip = 1000.0f;
    float maxBrakeForce = 3000.0f;
    float brakeForceToMaxSlip = 1000.0f;
    BrakeMode brakeMode = BrakeMode::Slip;
    float maxBrakeSlip = 2.0f;
    float maxBrakeRatio = 0.5f;
    BrakeMode handbrakeMode = BrakeMode::Slip;
    float maxHandbrakeSlip = 10.0f;
    float maxHandbrakeRatio = 1.0f;
    bool tractionControl = false;
    float tractionControlRatio = 1.0f;
    bool brakeAssist = false;
    float brakeAssistRatio = 1.0f;
    bool steeringLimit = false;
    float steeringLimitRatio = 0.5f;
    bool steeringAssist = true;
    float steeringAssistRatio = 0.5f;
    float steerInput = 0.0f;       // -1 .. 1
    float throttleInput = 0.0f;    // -1 .. 1, negative drives backwards
    float brakeInput = 0.0f;       // 0 .. 1
    float handbrakeInput = 0.0f;   // 0 .. 1
    UpdateRate wheelUpdateRate = UpdateRate::OnUpdate;
    PositionMode wheelPositionMode = PositionMode::Accurate;
    float sleepVelocity = 0.2f;
    float defaultGroundGrip = 1.0f;
    float defaultGroundDrag = 0.0f;
    bool disallowRuntimeChanges = false;
    bool disableSteerAngleCorrection = false;
    bool showCollisionGizmos = false;
    bool processContacts = false;
    float impactThreeshold = 0.6f;
    float impactInterval = 0.2f;
    float impactIntervalRandom = 0.4f;
    float impactMinSpeed = 2.0f;
    bool computeExtendedTireData = false;
    std::function<void()> onImpact;
    bool invertVisualWheelSpinDirection = false;

    // ---- runtime state (read by the car's other components and by tests) ----
    Transform* m_transform = nullptr;
    Rigidbody* m_rigidbody = nullptr;
    GroundMaterialManager* m_groundMaterialManager = nullptr;
    Ref<Rigidbody> m_referenceBody;        // moving platform whose velocity is subtracted; empty for ground
    Ref<Rigidbody> m_referenceCandidate;
    int m_referenceCandidateCount = 0;
    std::string debugText;
    std::vector<WheelData> m_wheelData;
    float m_speed = 0.0f;                  // signed forward speed, m/s
    float m_speedAngle = 0.0f;             // heading to velocity, degrees, positive to the right
    float m_steerAngle = 0.0f;
    bool m_usesHandbrake = false;
    CommonTools::BiasLerpContext m_forceBiasCtx;
    VehicleFrame m_vehicleFrame;
    bool grounded = false;
    bool fullGrounded = false;
    bool m_paused = false;
    bool m_singleFixedStep = false;
    bool m_singleUpdateStep = false;
    WheelFrictionCurve m_colliderFriction;     // stiffness 0
    int m_sumImpactCount = 0;
    Vector3 m_sumImpactPosition;               // local space
    Vector3 m_sumImpactVelocity;               // local space
    float m_sumImpactHardness = 0.0f;
    double m_lastImpactTime = 0.0;
    Vector3 m_CollisionSumForce;
    Vector3 m_localDragPosition;
    Vector3 m_localDragVelocity;
    float m_localDragHardness = 0.0f;
    double m_lastStrongImpactTime = -1000.0;
    std::shared_ptr<PhysicMaterial> m_lastImpactedMaterial;
    std::shared_ptr<GroundMaterial> m_impactedGroundMaterial;

    // ---- statics ----
    static VehicleController* current;   // the controller whose onImpact is running
    static constexpr float RpmToW = 0.10471976f;
    static constexpr float WToRpm = 9.549296f;
    // (previous, current) physic material of any wheel of any controller.
    static Event<const PhysicMaterial*, const PhysicMaterial*> NewWheelGroundMaterial;

    // ---- properties ----
    const std::vector<WheelData>& wheelData() const { return m_wheelData; }
    float speed() const { return m_speed; }
    float speedAngle() const { return m_speedAngle; }
    float steerAngle() const { return m_steerAngle; }
    Transform* cachedTransform() const { return m_transform; }
    Rigidbody* cachedRigidbody() const { return m_rigidbody; }
    bool paused() const { return m_paused; }
    void SetPaused(bool value);
    bool isHardImpact() const { return m_sumImpactHardness >= 0.0f; }
    bool isHardDrag() const { return m_localDragHardness >= 0.0f; }
    Vector3 localImpactPosition() const { return m_sumImpactPosition; }
    Vector3 localImpactVelocity() const { return m_sumImpactVelocity; }
    Vector3 impactForce() const { return m_CollisionSumForce; }
    Vector3 localDragPosition() const { return m_localDragPosition; }
    Vector3 localDragVelocity() const { return m_localDragVelocity; }

    // ---- operations ----
    // While paused: lets exactly one physics step and one frame run (physics first).
    void SingleStep();
    // Keeps only the yaw, lifts the car 1.6 m and stops it.
    void ResetVehicle();
    // Editor tool: turns a centre-of-mass marker into the parametric values.
    void FromTransformToParametricCoM();

    // ---- tire model helpers (VehicleControllerTires.cpp) ----
    static float GetBalancedValue(float value, float bias, float positionRatio);
    static float GetRampBalancedValue(float value, float bias, float positionRatio);
    static void ComputeBrakeValues(const WheelData& wd, BrakeMode mode, float maxSlip, float maxRatio, float& brakeSlip,
                                   float& brakeRatio);
    static float ComputeSlipAngle(Vector2 localVelocity);
    static float ComputeCombinedSlip(Vector2 localVelocity, Vector2 tireSlip);
    float ComputeDriveForce(float demandedForce, float maxForce, bool isGrounded);
    Vector3 GetSidewaysForceAppPoint(const WheelData& wd, const Vector3& contactPoint) const;
    void ComputeTireForces(WheelData& wd);
    void UpdateWheelSleep(WheelData& wd);
    void ComputeExtendedTireData(WheelData& wd, float referenceDownforce);

    // Slots after the physics-step hook, in order.
    virtual void ApplyTireForces(WheelData& wd);
    virtual void UpdateGroundMaterialCached(const std::shared_ptr<PhysicMaterial>& colliderMaterial,
                                            std::shared_ptr<PhysicMaterial>& cachedMaterial,
                                            std::shared_ptr<GroundMaterial>& groundMaterial);

protected:
    // Pushes the car by a wheel's forces, and a dynamic body under the wheel back by the same.
    void AddWheelForces(const WheelData& wd, const Vector3& longitudinal, const Vector3& lateral);

    void OnEnable() override;
    // After what writes its inputs, before what reads the step's wheel data.
    int ExecutionOrder() const override { return HookOrder::kControl; }
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void Update() override;

    // Steps of the physics step and the frame.
    void ComputeVehicleFrame();
    void PlaceCenterOfMass();
    void UpdateWheelSpring(WheelData& wd);
    float ComputeForceDistance(const WheelData& wd) const;
    void ComputeSteerAngle();
    void UpdateSteering(WheelData& wd, const Quaternion& carRotation);
    void UpdateSuspension(WheelData& wd, float deltaTime);
    void UpdateLocalFrame(WheelData& wd, float deltaTime);
    void UpdateGroundMaterial(WheelData& wd);
    void UpdateVisualWheel(WheelData& wd, float deltaTime);
    // How far below its transform the visual wheel sits, from the last step's contact seen from the wheel's
    // pose of this frame; fills the visual wheel's contact.
    float ContactDrop(WheelData& wd, const Vector3& up) const;
    void ApplyAerodynamics(int groundedWheels);
    void ProcessContacts(const Collision& collision, bool firstContact);
    void UpdateDragState(const Vector3& position, const Vector3& velocity, float hardness, float deltaTime);
    void ReportImpacts();
    Vector3 Gravity() const;
    PhysicsWorld* World() const;

private:
    // What one wheel asks of its tire in a step: the demanded force and the slips it may use for it (m/s).
    struct TireDemand {
        float force = 0.0f;   // N: drive (signed) or brake
        float driveSlip = 0.0f;
        float brakeSlip = 0.0f;
        float brakeRatio = 0.0f;
    };
    // Steps of ComputeTireForces, in order (VehicleControllerTires.cpp).
    TireDemand ComputeTireDemand(WheelData& wd);
    float WheelBrakeInput(const Wheel& wheel) const;
    void ComputeWheelBrakeValues(const WheelData& wd, TireDemand& demand) const;
    float ComputeDemandedForce(WheelData& wd, float input, float brakeIn);
    void ApplyDrivingAids(TireDemand& demand) const;
    void ComputeGroundForces(WheelData& wd, const TireDemand& demand) const;
    float WheelFriction(const WheelData& wd) const;
    static float MinimumSlip(const WheelData& wd, const TireDemand& demand, float friction);
    static void LimitTireForces(WheelData& wd, float force, float friction);
    void UpdateWheelSpin(WheelData& wd, const TireDemand& demand) const;

    PhysicsWorld* world = nullptr;   // the engine's, found when enabled
};

}   // namespace Tarmic
