// One volume of the airport's loop zone: counts the car's trigger colliders inside it and tells the zone when
// the first enters and the last leaves.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class AirportTrigger;
namespace Tarmic {
class VehicleController;
}

class AirportTriggerSender : public Component {
public:
    int numColliderInside = 0;
    Ref<Tarmic::VehicleController> currentVehicle;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    AirportTrigger* Zone() const;
};
