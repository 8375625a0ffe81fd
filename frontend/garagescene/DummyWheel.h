// One wheel of a garage display car: its collider, the wheel and caliper meshes that follow it, and the steer
// angle written to the collider before each pose read. A car in a saved skin shows that skin's wheel offset
// and camber: front wheels (a collider named with "F") take the front values, rear ones ("R") the rear values,
// mirrored on the left side, so both wheels of an axle move outward.
#pragma once

#include <functional>
#include <optional>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/game_object.h"
#include "platform/wheel_collider.h"

class CarStatus;

// A skin's wheel placement: offsets along the wheel's right axis (m) and camber tilts (degrees).
struct SkinWheelTransform {
    float frontWheelsOffset = 0.0f;
    float frontWheelsAngle = 0.0f;
    float rearWheelsOffset = 0.0f;
    float rearWheelsAngle = 0.0f;
};

struct DummyWheel {
    // The wheel placement of the car's saved skin; none without a saved skin or skin data. The preset
    // database's skins carry the placement; until they do, this answers for them.
    static inline std::function<std::optional<SkinWheelTransform>(const CarStatus&)> skinWheelTransformOf;

    float steerAngle = 0.0f;   // degrees
    Ref<WheelCollider> wheelCollider;
    Ref<GameObject> wheelVisuals;           // the wheel mesh's object
    Ref<GameObject> wheelCalliperVisuals;   // the brake caliper's; may be absent
    Vector3 worldWheelPosition;
    Quaternion worldWheelRotation = Quaternion::identity();
    bool updateWheels = true;

    void RepositionWheel(const CarStatus* car);
    static std::optional<SkinWheelTransform> GetSkinID(const CarStatus* car);
    // Straight wheels for a photo: stops following and zeroes the meshes' local Y angle.
    void ResetWheelAngle();
};
