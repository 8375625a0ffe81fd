// The car input of every drivable car template. Each physics step it maps the stored pedals onto the car's
// vehicle controller (vehicle/input/PedalMapping.h), it holds a freshly spawned car still from its first
// ground contact until the first pedal press, and it carries out the respawns, repair, camera, drift and
// lights requests of the HUD.
//
// The spawn hold works through the body's drag: +infinity holds it, the saved drag lets it go. One hold flag
// keeps the save and the restore paired, so a second hold never saves the infinite drag and a release without
// a hold never writes a drag nobody saved.
#pragma once

#include "frame/audio/IVehicleAudio.h"
#include "platform/routine.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace Tarmic {
class ZAV_VehicleControllerCustom;
}
namespace ZAVVP {
class ZAVVP_VehicleDamage;
}
class Rigidbody;

class ZAV_CarInput_Quillons : public ZAV_CarInput {
public:
    Ref<Tarmic::ZAV_VehicleControllerCustom> vehicleController;
    Ref<IVehicleAudio> vehicleAudio;
    Ref<ZAVVP::ZAVVP_VehicleDamage> vehicleDamage;
    bool firstGas = true;      // the spawn hold is pending or in force
    float lastDrag = 0.0f;     // the body's drag saved when the hold began
    float topSpeed = 80.0f;    // the speed read-out that counts as full scale
    float currentrpm = 0.0f;
    float maxrpm = 0.0f;
    float idlerpm = 0.0f;
    float changeGearRPM = 0.0f;
    bool clampRespawn = false;
    float maxHeight = 0.0f;    // world height, metres

    void ApplyInput() override;
    void Brake_Update(float value) override;
    void Gas_Update(float value) override;
    void HandBrake_Update(float value) override;
    void Steer_Update(float value) override;
    void PauseVehicle(bool state) override;
    float Get_CurrentSpeed() override;
    float Get_CurrentSpeed_Normalized() override;
    int Get_CurrentGear() override;
    float Get_NormalizedRPM() override;
    bool IsBraking() override;
    bool IsReversing() override;
    void RespawnAtPoint(Vector3 pos, Quaternion rot) override;
    void RespawnBehaviour() override;
    void RepairBehaviour() override;
    void ChangeCamera() override;
    void ToggleDrift() override;
    void ToggleFrontLights() override;
    void SetCarLightsMode(CarLightsMode lightMode) override;

    // Switched on by clamp zones of the driving scene while the car is inside them.
    void SetClampRespawn(bool clamp, float height)
    {
        clampRespawn = clamp;
        maxHeight = height;
    }

protected:
    void Start() override;

private:
    Routine StartRoutineBody();
    Routine CheckpointRespawn();
    void ReleaseFirstGas();
    Rigidbody* Body() const;
    CarStatus_ActionPhase* FindCarStatus();

    bool holdInForce = false;
};
