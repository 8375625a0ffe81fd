// Debris thrown by the wheels on a surface (grass, dirt): one particle system per wheel, owned by the ground
// material's scene object, moved onto the wheels of the car that meets that ground and emitting while each
// wheel touches it.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class ParticleSystem;
namespace Tarmic {
class VehicleController;
}

class ZAV_TireAdditionalVFX : public Component {
public:
    std::vector<Ref<ParticleSystem>> AdditionalWheelVFX;   // index i belongs to wheel i
    Vector3 WheelPositionOffset;
    Tarmic::VehicleController* _vehicleController = nullptr;

    void Initialize_TireAdditionalVFX(Tarmic::VehicleController& controller, float tireWidth);
    void Deinitialize_TireAdditionalVFX();

protected:
    void Update() override;

private:
    Ref<Component> controllerAlive;
};
