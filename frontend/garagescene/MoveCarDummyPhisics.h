// Drives a garage display car a short way forward and turns its front wheels: torque on every wheel for a
// while, then the front wheels steer to 33 degrees and the car brakes. For scene events and animations.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

class CarDummyPhysics;
class WheelCollider;

class MoveCarDummyPhisics : public Component {
public:
    static constexpr float kTurnAngle = 33.0f;     // degrees
    static constexpr float kSteerTolerance = 1.0f;

    void MoveCar() { GoForwad(300.0f, 2.7f); }
    // speed: motor torque (N·m), time: seconds of driving.
    void GoForwad(float speed, float time);
    // Front wheels (named with "F") take the angle, the others 0; the display wheels follow.
    void UpdateSteer(float tAngle);
    Routine Steer(float angle);

    float steerSpeed = 50.0f;   // degrees per second
    float substepSpeed = 0.5f;  // m/s
    int physicsSubstepsBelow = 50;
    int physicsSubstepsAbove = 20;
    std::vector<Ref<WheelCollider>> tractionWheels;

protected:
    void Start() override;

private:
    void Prepare();
    Routine Drive(float speed, float time);
    CarDummyPhysics* Dummy() const;
};
