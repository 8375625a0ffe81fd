/*
 * Forwards pad values to the selected vehicle's car input, filtered by the button's kind.
 * OnVehicleChanged sets the vehicle and its car input together, and the button follows the
 * selection only while it is enabled.
 */
#include "vehicle/input/InGameButton.h"

#include "actionphase/driving/CarInputManager.h"
#include "platform/engine.h"
#include "platform/transform.h"
#include "vehicle/input/SelectedVehicleTracker.h"
#include "vehicle/physics/VehicleController.h"

void InGameButton::Start()
{
    if (kind == InGameButtonKind::ResetButton && mButton) mButton->onClick.Add(this, &InGameButton::ResetClick);
}

void InGameButton::OnEnable()
{
    SelectedVehicleTracker<InGameButton>::Follow(*this);
}

void InGameButton::OnDisable()
{
    SelectedVehicleTracker<InGameButton>::Stop(*this);
}

void InGameButton::OnVehicleChanged(Tarmic::VehicleController* vehicle)
{
    manager_selected_target = vehicle;
    // Clearing the input along with the vehicle keeps values from reaching the car selected
    // before.
    carInput = vehicle ? vehicle->GetComponent<CarInputManager>() : nullptr;
}

void InGameButton::Steel_Update(float value)
{
    // The steering value is signed and covers both directions, so the Right button alone passes it
    // on; Left would only send it twice.
    if (kind == InGameButtonKind::Right && carInput) carInput->SteerInput(value);
}

void InGameButton::Gas_Update(float value)
{
    if (kind == InGameButtonKind::Gas && carInput) carInput->ThrottleInput(value);
}

void InGameButton::Brake_Update(float value)
{
    if (kind == InGameButtonKind::Brake && carInput) carInput->BrakeInput(-value);
}

void InGameButton::HandBrake_Update(float value)
{
    if (kind == InGameButtonKind::HandBrake && carInput) carInput->HandBrakeInput(value);
}

void InGameButton::ResetClick()
{
    if (!carInput) return;
    Transform& car = carInput->transform();
    car.SetPosition(car.position() + Vector3::up() * kResetLift);
    // Only the heading survives: pitch 20, yaw 90, roll 180 becomes 0, 90, 0, which puts an
    // overturned car upright.
    car.SetLocalEulerAngles({0.0f, car.localEulerAngles().y, 0.0f});
}

void InGameButton::ToggleABS()
{
    if (manager_selected_target) manager_selected_target->brakeAssist = !manager_selected_target->brakeAssist;
}

void InGameButton::ToggleTC()
{
    if (manager_selected_target) {
        manager_selected_target->tractionControl = !manager_selected_target->tractionControl;
    }
}
