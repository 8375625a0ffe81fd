// Forwards a car's contacts to the driving scene's impact particles, for cars whose vehicle controller does not
// forward them itself.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class CarParticles;

class CarCollisionController : public Component {
public:
    Ref<CarParticles> carParticles;

protected:
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
};
