// The crashable logic of a truck's cargo: loose from the start, it leaves the bay at the truck's velocity, and
// instead of going back to a pose it is handed back to the truck's cargo spot.
#pragma once

#include "platform/object.h"
#include "world/props/ZAV_CrashableObject.h"

class PropElementTrafficCargo;
class Rigidbody;

class ZAV_CrashableObject_TrafficCargo : public ZAV_CrashableObject {
public:
    Ref<PropElementTrafficCargo> propElementTC;

    // Free and falling, with the cargo bay's linear and angular velocity; nothing more without a bay.
    void InitialImpulse(Rigidbody* cargoBay);
    void RepositionObject() override;

protected:
    void Start() override;
};
