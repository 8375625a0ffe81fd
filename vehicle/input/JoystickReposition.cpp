/*
 * Forwards pointer events from a larger area to the joystick and its slider, moving the joystick
 * for the length of the press. The slider's value is not reset here: JoystickControl glides it
 * back after the release.
 */
#include "vehicle/input/JoystickReposition.h"

#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"
#include "vehicle/input/JoystickControl.h"

void JoystickReposition::Awake()
{
    if (joystick) initialPos = joystick->transform().localPosition();
}

void JoystickReposition::OnPointerDown(PointerEventData& eventData)
{
    JoystickControl* stick = joystick.get();
    const RectTransform* area = rectTransformImage.get();
    if (!stick) return;
    Vector2 local;
    if (area && RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                         eventData.pressEventCamera, local)) {
        const Rect bounds = area->rect();
        local.x = Mathf::Clamp(local.x, bounds.xMin(), bounds.xMax());
        local.y = Mathf::Clamp(local.y, bounds.yMin(), bounds.yMax());
        // A point in the area's coordinates becomes the joystick's local position, so the area and
        // the joystick's parent must share an origin and scale.
        stick->transform().SetLocalPosition(Vector3(local.x, local.y, 0.0f));
    }
    // The joystick hears of the press before the slider does, because it only steers on slider
    // changes once its down flag is set. This happens even if the joystick could not be moved.
    stick->OnPointerDown(eventData);
    if (stick->slider) stick->slider->OnPointerDown(eventData);
}

void JoystickReposition::OnPointerEnter(PointerEventData& eventData)
{
    if (joystick && joystick->slider) joystick->slider->OnPointerEnter(eventData);
}

void JoystickReposition::OnDrag(PointerEventData& eventData)
{
    if (joystick && joystick->slider) joystick->slider->OnDrag(eventData);
}

void JoystickReposition::OnPointerUp(PointerEventData& eventData)
{
    JoystickControl* stick = joystick.get();
    if (!stick) return;
    stick->OnPointerUp(eventData);
    stick->transform().SetLocalPosition(initialPos);
}
