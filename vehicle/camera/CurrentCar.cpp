/*
 * Looks the car up through the driving logic on every call and stores nothing, so callers see a
 * change of car at once and must handle null.
 */
#include "vehicle/camera/CurrentCar.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/physics/VehicleController.h"

namespace CurrentCar {
ZAV_CarInput* Input()
{
    const ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    return logic ? logic->currentCarInput.get() : nullptr;
}

Tarmic::VehicleController* Controller()
{
    const ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    return logic ? logic->currentVehicleController.get() : nullptr;
}
}   // namespace CurrentCar
