// The touch area around a joystick: a press anywhere in it brings the joystick under the finger (kept inside
// the area) and hands the press on; a release puts the joystick back where it was made.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui_events.h"

class JoystickControl;
class RectTransform;

class JoystickReposition : public Component,
                           public IPointerDownHandler,
                           public IPointerEnterHandler,
                           public IDragHandler,
                           public IPointerUpHandler {
public:
    Ref<JoystickControl> joystick;
    Ref<RectTransform> rectTransformImage;
    Vector3 initialPos;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Awake() override;
};
