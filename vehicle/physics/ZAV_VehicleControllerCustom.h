// The vehicle controller every drivable car carries: the base physics plus the game's handling around it. A
// remote physics variant, pitch and roll control in the air, tire friction and balances by speed and input, a
// different lateral-force recipe, rolling resistance by driving situation, gravity off inside loops, a landing
// event, a stable-physics mode for map-sector loading, and switchable traction control, stability control and
// brake assist. It also forwards the car's contacts to the scene's impact particles and switches the tire
// smoke and debris effects when the ground material changes.
#pragma once

#include <optional>
#include <string>

#include "platform/routine.h"
#include "vehicle/physics/ICarParticles.h"
#include "vehicle/physics/VehicleController.h"

class VehicleTireEffects;

namespace Tarmic {

class ZAV_VehicleControllerCustom : public VehicleController {
public:
    // ---- settings (template values; these are the defaults) ----
    bool InsideLoop = false;
    int numWheelsGrounded = 0;
    float airTimeAntiPitch = 0.0f;
    float antiPitchValue = 0.5f;               // 0 switches the correction off
    float rampFriction = 1.0f;                 // no effect
    float rampFrictionDotClamp = 0.15f;        // no effect
    float suspensionCompresionBoostFactor = 1.0f;
    bool breakingChanges = false;
    float breakingHandlingBias = 0.4f;
    bool stableHighSpeed = false;
    Vector2 stableTransitionSpeedRange{20.0f, 30.0f};
    float extraTireBalanceSum = -0.05f;
    float sidewaysForceSpeedUp = 1.0f;
    float tireFrictionSpeedUpMultiplier = 1.0f;
    float tireBalanceSum = 0.0f;
    float sidewaysForceTurning = 1.0f;
    float tireFrictionTurningMultiplier = 1.0f;
    bool instantTireBalance = true;
    float normalResistance = 0.25f;
    float turnResistance = 0.05f;
    float topSpeedHelp = 16.0f;
    float multiplierHelp = 2.0f;
    float TireBalanceChangeWhileTurningRate = 0.01f;                  // no effect
    float HandlingBiasChangeWhileTurningRate_SmallCorrections = 0.5f; // no effect
    float HandlingBiasMaxChangeWhileTurning_SmallCorrections = 0.3f;  // no effect
    bool changeBrakeBalanceWhileHandBrake = false;
    float handbrakeTurnMagnitudeHelper = 0.0f;
    float handBrakeTurnIncrement = 0.0f;
    bool isElectricMotor = false;
    float brakeForceChange = 0.0f;
    float maxDriveSlipChange = 0.0f;
    float pushHelper_TC_Off = 0.15f;
    float pushHelper_TC_On = 0.0f;
    float pushHelperForward_TC_Off = 0.0f;
    float handlingBiasChange_TC_Off = 0.0f;
    float tireFrictionChange_TC_Off = 0.0f;
    float steeringLimit_ESP_On = 0.6f;
    float steeringLimit_ESP_Off = 0.0f;
    bool ESP_state = true;
    Ref<ICarParticles> carParticles;
    float turningCount = 0.0f;
    bool pauseWheelForces = false;
    Ref<VehicleTireEffects> vehicleTireEffects;
    float collisionHeightLimit = 0.15f;
    bool isTestB = false;
    RoutineHandle restorePhysics_routine;
    bool forceStablePhysics = false;

    // The "abtest_physics" variant ("physics" text) of the remote configuration; empty while there is no
    // remote-configuration instance. Until the remote configuration lands, content and tests set it here.
    std::optional<std::string> remotePhysicsVariant;

    // ---- captured at start ----
    float originalTire = 0.0f;
    float originalTireBalance = 0.0f;
    float originalBrakeBalance = 0.0f;
    float originalSteeringLimit = 0.0f;
    float originalDriveBalance = 0.0f;
    float originalaeroBalance = 0.0f;
    float originalAngularDrag = 0.0f;
    float maxDriveSlipOriginalValue = 0.0f;
    float maxBrakeForceOriginalValue = 0.0f;
    float handlingBiasOriginalValue = 0.0f;
    float tractionControlRatioOriginalValue = 0.0f;
    float turningCount_Test = 0.0f;              // no effect
    float _handlingBiasChangeWithSteerInput = 0.0f;   // no effect

    // A contact whose relative velocity rises faster than 5 m/s: a landing.
    static Event<> CarLanding;

    void EnterLooop();
    void ExitLoop();
    // Tire forces are not applied during the next physics step (respawns).
    void PauseWheelForces();
    void Set_TractionControl(bool activate);
    void Set_ESP(bool activate);
    void Set_ABS(bool activate);
    // True when the car enters a map-sector loading trigger, false when the sector has loaded. True while the
    // mode is already active starts the restore countdown, as false does.
    void ForceStablePhysics(bool force);
    std::shared_ptr<GroundMaterial> GetLastImpactedGroundMaterial() const { return m_impactedGroundMaterial; }

    void ApplyTireForces(WheelData& wd) override;
    void UpdateGroundMaterialCached(const std::shared_ptr<PhysicMaterial>& colliderMaterial,
                                    std::shared_ptr<PhysicMaterial>& cachedMaterial,
                                    std::shared_ptr<GroundMaterial>& groundMaterial) override;

protected:
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void Start() override;
    virtual void AntiPitchCustom();
    virtual void AdjustableRoll();
    virtual void AdjustRollingResistance();

private:
    void AntiPitchVariantA();
    void AntiPitchVariantB();
    void CorrectPitchRate(float strength);
    // Gravity is switched off in a loop above 180 km/h on the doubled read-out while a wheel touches it.
    void UpdateLoopGravity();
    Routine RestorePhysics();
    void TakeTireSettingsBase();
    void RestoreTireSettingsBase();
    void SetStableTireSettings();

    // A tuning component on the car owns the base of the tire friction, its balance and the handling bias
    // between steps; the tire step adjusts them from that base for each wheel.
    bool m_tuned = false;
    float m_baseTire = 0.0f;
    float m_baseHandlingBias = 0.0f;
    float m_baseTireBalance = 0.0f;
};

}   // namespace Tarmic
