// Feeds one test vehicle's controller from the on-screen test buttons. Only the vehicle the scene's vehicle
// manager has selected is driven; the pedals map onto the controller as every car input maps them
// (vehicle/input/PedalMapping.h).
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

namespace Tarmic {
class VehicleController;
class VehicleManager;
}   // namespace Tarmic

class CarInputManager : public Component {
public:
    Ref<Tarmic::VehicleController> target;   // none: the controller on this object
    Ref<Tarmic::VehicleManager> vehicleManager;
    Ref<Tarmic::VehicleController> manager_selected_target;
    float forwardInput = 0.0f;   // 0..1
    float steerInput = 0.0f;     // -1..1
    float reverseInput = 0.0f;   // 0..1
    float handbrakeInput = 0.0f; // 0..1
    bool m_doReset = false;      // reset the vehicle at the next physics step

    void SteerInput(float value);
    void ThrottleInput(float value);
    // Takes -1..0 (the brake button's value negated); a positive value releases the brake.
    void BrakeInput(float value);
    void HandBrakeInput(float value);
    void ApplyInput();

protected:
    // Its physics step writes the controller's inputs, which the controller's step then uses.
    int ExecutionOrder() const override { return HookOrder::kInput; }
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override { ApplyInput(); }

private:
    void OnVehicleChanged(Tarmic::VehicleController* vehicle);
    bool IsDriven() const;
};
