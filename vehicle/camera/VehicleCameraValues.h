// The per-car framing of the chase camera, on the car's camera target: one set for action mode, one for
// classic mode, each used only when its override flag is set.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/physics_rigidbody.h"

class VehicleCameraValues : public Component {
public:
    struct CameraValues {
        float distance = 6.5f;   // metres behind the pivot
        float height = 1.5f;     // metres of the pivot above the target
        float xAngle = 5.0f;     // pitch, degrees
    };

    Ref<Rigidbody> targetRigidbody;
    bool overrideCameraValues = false;
    CameraValues cameraValues;
    bool overrideOldCameraValues = false;
    CameraValues oldCameraValues;
};
