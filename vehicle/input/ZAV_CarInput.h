// The one door to a car for everything that drives it or reads its state: the four driver inputs (steer,
// gas, brake, handbrake), switches that lock each input kind, and the operations the HUD, the cinematics, the
// challenges and the read-outs use. This class is the contract and its do-nothing defaults; the drivable car
// templates carry its implementation, ZAV_CarInput_Quillons.
//
// Speed read-out: Get_CurrentSpeed is twice the car's forward speed in m/s. Dashboards, thresholds and
// limits across the game are written against that doubled value; consumers that want m/s halve it.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"
#include "vehicle/car/CarLightsMode.h"

class CarStatus_ActionPhase;

class ZAV_CarInput : public Component {
public:
    ZAV_CarInput() = default;

    Ref<CarStatus_ActionPhase> carStatus;

    float steerInput = 0.0f;       // -1 left .. 1 right
    float forwardInput = 0.0f;     // gas pedal 0..1
    float reverseInput = 0.0f;     // brake pedal 0..1
    float handBrakeInput = 0.0f;   // 0..1

    // isActive gates the whole physics-step mapping; the others mask one input kind each.
    bool isActive = true;
    bool forwardIsActive = true;
    bool brakeIsActive = true;
    bool reverseIsActive = true;
    bool handBrakeIsActive = true;
    bool steerIsActive = true;

    // Raised by the in-place respawn (the chase camera lifts itself with the car).
    Event<> OnCarRespawn;
    // Drift mode of the driven car; every new car input starts without it.
    static inline bool usingDriftMode = false;

    virtual void ApplyInput() {}
    virtual void Brake_Update(float value) { (void)value; }
    virtual void Gas_Update(float value) { (void)value; }
    virtual void HandBrake_Update(float value) { (void)value; }
    virtual void Steer_Update(float value) { (void)value; }
    // true holds the car still, false lets it go.
    virtual void PauseVehicle(bool state) { (void)state; }
    virtual float Get_CurrentSpeed() { return 0.0f; }
    virtual float Get_CurrentSpeed_Normalized() { return 0.0f; }
    virtual int Get_CurrentGear() { return 0; }
    virtual float Get_NormalizedRPM() { return 0.0f; }
    virtual bool IsBraking() { return false; }
    virtual bool IsReversing() { return false; }
    virtual void RespawnAtPoint(Vector3 pos, Quaternion rot) { (void)pos; (void)rot; }
    virtual void RespawnBehaviour() { OnCarRespawn.Raise(); }
    virtual void RepairBehaviour() {}
    virtual void ChangeCamera() {}
    virtual void ToggleDrift() {}
    virtual void ToggleFrontLights() {}
    virtual void SetCarLightsMode(CarLightsMode lightMode) { (void)lightMode; }

    void ResetInput();
    void ToggleInputEnable(bool state) { isActive = state; }
    void ToggleForwardInputEnable(bool state) { forwardIsActive = state; }
    void ToggleBrakeInputEnable(bool state) { brakeIsActive = state; }
    void ToggleReverseInputEnable(bool state) { reverseIsActive = state; }
    void ToggleHandBrakeInputEnable(bool state) { handBrakeIsActive = state; }
    void ToggleSteerInputEnable(bool state) { steerIsActive = state; }
    // Every flag, and the matching touch buttons of the driving HUD when there is one.
    void EnableAllControlls() { SetAllControlls(true); }
    void DisableAllControlls() { SetAllControlls(false); }

    float Get_SteerInput() const { return steerInput; }
    float Get_GasInput() const { return forwardInput; }
    float Get_BreakInput() const { return reverseInput; }
    float Get_HandBrakeInput() const { return handBrakeInput; }

protected:
    // Its physics step writes the controller's inputs, which the controller's step then uses.
    int ExecutionOrder() const override { return HookOrder::kInput; }
    void Awake() override;
    void FixedUpdate() override;

private:
    void SetAllControlls(bool state);
};
