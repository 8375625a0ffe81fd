// Freezes the car's body on request and lets it go with the momentum it had: the stable-physics mode of the
// custom vehicle controller holds a car this way while a map sector loads under it.
#pragma once

#include "platform/component.h"
#include "platform/physics.h"

namespace Tarmic {

class VehicleController;

class RigidbodyPause : public Component {
public:
    bool pause = false;   // the request
    int key = 112;        // P; not read
    Rigidbody* m_rigidbody = nullptr;
    bool m_pausedState = false;
    Vector3 m_velocity;
    Vector3 m_angularVelocity;
    VehicleController* m_vehicle = nullptr;

protected:
    void OnEnable() override;
    void FixedUpdate() override;
};

}   // namespace Tarmic
