// Drift-tuned handling: every physics step it rewrites the controller's friction balance, handling bias,
// anti-roll, drive force and tire friction from throttle, steering and speed. Coasting with the wheel turned
// builds drift time; after timeBeforeDrifting the handling bias rises to handlingBiasFinalDfrift over one
// second. Speeds are the doubled read-out in km/h (2 x m_speed x 3.6). A car carries at most one tuning
// component: each overwrites the settings it manages every step.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

namespace Tarmic {

class VehicleController;

class ZAV_QuillonsAdjustments : public Component {
public:
    static constexpr float kDriveForceFullSpeedKmh = 50.0f;   // read-outs up to here keep the full drive force

    Ref<VehicleController> vehicleController;
    float maxSpeed = 300.0f;
    bool handlingBiasEnable = true;
    float handlingBiasByAccelInput = 0.0f;
    float tireFrictionBalanceWhileAccel = 0.475f;
    float timeBeforeDrifting = 0.5f;
    float tireFrictionBalanceBeforeDrfit = 0.475f;
    float tireFrictionBalanceWhileDrift = 0.51f;
    float handlingBiasBeforeDrift = 0.55f;
    float handlingBiasFinalDfrift = 0.7f;
    float timeMultiplierFromAccelToDrift = 1.0f;
    bool rollEnable = true;
    float minRollValue = 0.64f;
    bool driveForceEnable = true;
    float driveForceMultiplierBySteer = 0.5f;
    bool tireFriectionEnable = true;
    float tireFrictionMultiplierBySteer = 1.0f;
    float tireFrictionSpeed = 90.0f;
    float _originalHandlingBiasValue = 0.0f;
    float _originalAntiRollValue = 0.0f;
    float _originalMotorDriveForce = 0.0f;
    float _originalTireFriction = 0.0f;
    float handlingBiasValueChanger = 0.0f;
    float driftTime = 0.0f;
    float normalSpeed = 0.0f;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void ShapeDrift(VehicleController& vc, float step);
    void ShapeRoll(VehicleController& vc) const;
    void ShapeDriveForce(VehicleController& vc, float readoutKmh) const;
    void ShapeTireFriction(VehicleController& vc, float readoutKmh) const;
};

}   // namespace Tarmic
