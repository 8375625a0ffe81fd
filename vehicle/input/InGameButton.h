// One on-screen button of the test pad. Every frame the pad's ray caster hands every button the four values;
// each button passes on only the value of its own kind, to the car input of the vehicle the scene's vehicle
// manager has selected. Without a manager or a selected vehicle it has no car input and forwards nothing.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ui_widgets.h"
#include "vehicle/input/InGameButtonKind.h"

class CarInputManager;
namespace Tarmic {
class VehicleController;
class VehicleManager;
}   // namespace Tarmic

class InGameButton : public Component {
public:
    static constexpr float kResetLift = 3.0f;   // metres

    Ref<Button> mButton;
    InGameButtonKind kind = InGameButtonKind::Left;
    Ref<CarInputManager> carInput;
    Ref<Tarmic::VehicleManager> vehicleManager;
    Ref<Tarmic::VehicleController> manager_selected_target;

    void Steel_Update(float value);
    void Gas_Update(float value);
    void Brake_Update(float value);   // 0..1, passed on negated
    void HandBrake_Update(float value);
    // Lifts the selected vehicle 3 m and sets it level on its heading; its velocities are kept.
    void ResetClick();
    void ToggleABS();
    void ToggleTC();
    void ToggleESP() {}
    void OnVehicleChanged(Tarmic::VehicleController* vehicle);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
