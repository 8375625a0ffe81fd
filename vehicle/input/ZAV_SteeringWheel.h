// The draggable steering-wheel image. Dragging turns it by the change of the pointer's angle about the
// wheel's centre (up to wheelAngleMax either way; a clockwise turn steers right); released, it turns back at
// speedRotateBack. Drags within 10 pixels of the centre are ignored, where the angle is meaningless.
#pragma once

#include "platform/color.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui_events.h"

class ZAV_SteerControl_SteeringWheel;
class BasicControl;
class RectTransform;
class Image;
class Camera;

class ZAV_SteeringWheel : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    Ref<ZAV_SteerControl_SteeringWheel> steerControl;
    Ref<BasicControl> basicControl;   // found at start
    float wheelAngleMax = 500.0f;     // degrees
    float speedRotateBack = 1000.0f;  // degrees per second
    float wheelAngleScaledToOne = 0.0f;
    Ref<RectTransform> UIWidget;
    Ref<RectTransform> wheelTransform;
    Vector2 wheelCenter;
    float wheelAngle = 0.0f;
    float wheelOldAngle = 0.0f;
    bool isReset = false;
    bool isPressed = false;
    Ref<Image> wheelImage;
    Color32 pressed_color{255, 255, 255, 255};
    Color32 released_color{128, 128, 128, 255};

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void reset();

protected:
    void Start() override;
    void Update() override;

private:
    void Press(Vector2 point, const Camera* eventCamera, bool down);
    float AngleFromUp(Vector2 point) const;
    void RotateImage();
    void ReturnWheel(float deltaTime);
};
