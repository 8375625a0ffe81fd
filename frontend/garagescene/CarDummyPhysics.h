// The physics side of a garage display car: its wheels with their colliders and the blob-shadow plane under
// it. The plane leaves the car once it has found the floor, so it no longer shows and hides with the car
// by itself: this component does it as the car is enabled and disabled.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "platform/wheel_collider.h"

class ForceShadowPos;

// One wheel of a display car, in the order of the car's wheel colliders.
struct DummyWheel {
    Ref<WheelCollider> wheelCollider;
    Ref<Transform> wheelVisuals;
};

class CarDummyPhysics : public Component {
public:
    // The plane registers itself when it detaches from the car.
    void SetCarShadow(ForceShadowPos* plane);

    std::vector<DummyWheel> wheels;
    Ref<ForceShadowPos> shadow;   // set by content, else the first plane among the children

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
