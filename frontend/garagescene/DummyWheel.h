// One wheel of a garage display car: its collider, the wheel and caliper meshes that follow it, and the steer
// angle written to the collider before each pose read. A car in a saved skin shows that skin's wheel offset
// and camber: front wheels (a collider named with "F") take the front values, rear ones ("R") the rear values,
// mirrored on the left side, so both wheels of an axle move outward.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/game_object.h"
#include "platform/wheel_collider.h"

class CarStatus;

namespace Customization {
struct SkinPreset;
}

struct DummyWheel {
    float steerAngle = 0.0f;   // degrees
    Ref<WheelCollider> wheelCollider;
    Ref<GameObject> wheelVisuals;           // the wheel mesh's object
    Ref<GameObject> wheelCalliperVisuals;   // the brake caliper's; may be absent
    Vector3 worldWheelPosition;
    Quaternion worldWheelRotation = Quaternion::identity();
    bool updateWheels = true;

    void RepositionWheel(const CarStatus* car);
    // The preset of the car's saved skin: none without a car, a catalogue or saved record, a skin id, or a
    // database entry for it.
    static const Customization::SkinPreset* GetSkinID(const CarStatus* car);
    // Straight wheels for a photo: stops following and zeroes the meshes' local Y angle.
    void ResetWheelAngle();
};
