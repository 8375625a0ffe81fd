// The physics side of a garage display car. A freshly shown car drops onto its suspension with the wheel
// meshes following the colliders; after minSecondsToStopRidigbody of moving time (frames of 0.5 s or longer
// count nothing) the body freezes, the meshes stop following and CarStopped is raised, once per activation.
// The blob-shadow plane leaves the car once it has found the floor, so it no longer shows and hides with the
// car by itself: this component does it as the car is enabled and disabled.
#pragma once

#include <vector>

#include "frontend/garagescene/DummyWheel.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"

class CarStatus;
class ForceShadowPos;

class CarDummyPhysics : public Component {
public:
    static constexpr float kLongestCountedFrame = 0.5f;   // s

    // The plane registers itself when it detaches from the car.
    void SetCarShadow(ForceShadowPos* plane);
    void SetUpdateRenderWheels(bool update) { updateRenderWheels = update; }
    // Places every wheel now; only while the meshes follow and the car object is there.
    void RepositionWheels();

    std::vector<DummyWheel> wheels;   // the order of the car's wheel colliders
    Ref<CarStatus> carStatus;         // the car object on the same template
    Ref<ForceShadowPos> shadow;       // set by content, else the first plane among the children
    float minSecondsToStopRidigbody = 1.0f;
    float frameCounter = 0.0f;        // s of accumulated moving time
    Event<CarDummyPhysics*> CarStopped;
    bool updateRenderWheels = true;
    bool stopped = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Settle(float deltaTime);
};
