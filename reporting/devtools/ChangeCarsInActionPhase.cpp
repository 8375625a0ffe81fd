#include "reporting/devtools/ChangeCarsInActionPhase.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace {
Rigidbody* BodyOf(GameObject& car)
{
    Rigidbody* body = car.GetComponent<Rigidbody>();
    return body ? body : car.GetComponentInChildren<Rigidbody>(true);
}
}  // namespace

void ChangeCarsInActionPhase::OnEnable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &ChangeCarsInActionPhase::OnNewCarInput);
    ActionPhaseLogic::NewCarInput.Add(this, &ChangeCarsInActionPhase::OnNewCarInput);
}

void ChangeCarsInActionPhase::OnDisable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &ChangeCarsInActionPhase::OnNewCarInput);
}

void ChangeCarsInActionPhase::LoadAvailableCars()
{
    if (!availableCars.empty()) return;
    if (ManagerCarInfo* cars = ManagerCarInfo::instance()) availableCars = cars->GetOrderedActivesCarInfoList(false);
}

void ChangeCarsInActionPhase::ListCarsValueChanged(int index)
{
    LoadAvailableCars();
    if (index < 0 || index >= static_cast<int>(availableCars.size()) || !availableCars[std::size_t(index)]) return;
    ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    if (!logic || !logic->PlayerCar) return;
    selectedCar = index;
    GameObject& car = *logic->PlayerCar;
    if (Rigidbody* body = BodyOf(car)) {
        velocity = body->velocity();
        angularVelocity = body->angularVelocity();
    }
    logic->SpawnSecureCar(availableCars[std::size_t(index)]->carID, car.transform().position(), car.transform().rotation());
}

void ChangeCarsInActionPhase::OnNewCarInput(ZAV_CarInput* carInput)
{
    if (!carInput) return;
    Rigidbody* body = BodyOf(carInput->gameObject());
    if (!body) return;
    body->SetVelocity(velocity);
    body->SetAngularVelocity(angularVelocity);
}
