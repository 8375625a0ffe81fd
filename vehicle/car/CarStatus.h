// The car object on every car template: which car it is and its rigid body. The garage display cars and the
// driven car both carry it. The catalogue record and the saved customization join it with the car catalogue.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "playerdata/CarID.h"

class CarStatus : public Component {
public:
    // Once per car: takes the rigid body of the object. Further calls do nothing.
    void Init();
    bool inited() const { return isInited; }

    // true: the body turns kinematic and stops; false: it stops and is released to the simulation. Nothing
    // without a rigid body.
    void StopRigidbody(bool action);

    CarID carID = CarID::none;
    Ref<Rigidbody> carRigidbody;

protected:
    void Awake() override;

private:
    bool isInited = false;
};
