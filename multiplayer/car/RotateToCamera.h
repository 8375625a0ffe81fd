// Keeps a floating label (the nickname or chat label over a networked car) above its target, turned like the
// chase camera and sized by its depth in front of that camera, so it reads the same near and far. The label's
// height above the target is measured once by a ray onto the car bodies' layer.
#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

class Camera;
class GameObject;
class Transform;
class ZAV_CarInput;

class RotateToCamera : public Component {
public:
    static constexpr int kCarBodyLayer = 15;
    static constexpr float kRayStartHeight = 3.0f;   // m above the target
    static constexpr float kRayLength = 200.0f;      // m

    Ref<Camera> cam;
    Ref<GameObject> target;   // what the label floats above (the car's render group)
    float scaleFactor = 0.05f;   // scale per metre of camera depth
    float min = 0.0f;
    float max = 100.0f;
    float up_offset = 3.0f;      // m; replaced by the measured car height
    float up_offset_B = 0.0f;    // m; extra height of this label kind
    bool raycasted = false;

    // Follows the target from now on, facing the driving scene's chase camera, and measures the car's height.
    void Init(Transform* followed);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void TakeChaseCamera();
    void OnNewCarInput(ZAV_CarInput* input);
    Routine MeasureHeight();

    RoutineHandle heightRoutine;
};
