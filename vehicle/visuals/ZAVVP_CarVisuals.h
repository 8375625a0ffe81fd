// The driven car's contact visuals, as far as the camera effects read them today: the released impact batch
// (zero on frames without one), the car's speed, and the first- and last-contact events. Sorting contacts
// into impacts and drags comes with the contact-visuals work; until then no impact is ever released, so the
// collision shake stays still, while landings still see the contact events.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"

namespace ZAVVP {

class ZAVVP_CarVisuals : public Component {
public:
    Vector3 localImpactPosition;
    Vector3 localImpactVelocity;
    // The driven car's signed speed in m/s, refreshed each frame.
    float lastCarSpeed() const { return _lastCarSpeed; }

    Event<> collisionEnter;   // first contact of a collision
    Event<> collisionExit;    // its last contact ended

protected:
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

private:
    float _lastCarSpeed = 0.0f;
};

}   // namespace ZAVVP
