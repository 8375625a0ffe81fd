// The airport's loop zone: the car is in loop mode while any of its trigger colliders is inside any of the
// zone's overlapping volumes, and leaves it one frame after the last has left, so passing from one volume into
// the next never interrupts it.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace Tarmic {
class VehicleController;
}

class AirportTrigger : public Component {
public:
    int numTriggersInside = 0;
    Ref<Tarmic::VehicleController> vehicle;

    void InTrigger(Tarmic::VehicleController* controller);
    void OutTrigger();
    void AddTrigger(Tarmic::VehicleController* controller);
    void RemoveTrigger();
    void CheckTriggerOut(int lastNumTriggerInside);

private:
    Routine CheckTriggerOutLater(int lastNumTriggerInside);
};
