/*
 * Turns pointer drags into a wheel angle, and that angle into a steering value of -1 to 1. A press
 * fixes the centre and the starting pointer angle, each drag adds the change since the previous
 * event, and a release leaves Update to bring the wheel back over the following frames.
 * RotateImage keeps the picture and the scaled value in step with wheelAngle, so it has to run
 * after the angle changes.
 */
#include "vehicle/input/ZAV_SteeringWheel.h"

#include "multiplayer/car/BasicControl.h"
#include "platform/engine.h"
#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"
#include "vehicle/input/ZAV_SteerControl_SteeringWheel.h"

namespace {
// Closer to the centre than this (pixels) the pointer's angle is too jumpy to turn the wheel.
constexpr float kDeadRadius = 10.0f;
}

void ZAV_SteeringWheel::Start()
{
    if (!basicControl) basicControl = engine().FindObjectOfType<BasicControl>();
}

float ZAV_SteeringWheel::AngleFromUp(Vector2 point) const
{
    // The result is unsigned, 0 to 180 degrees, so the caller has to tell left from right itself.
    // A point exactly on the centre has no direction and counts as 0.
    const Vector2 offset = point - wheelCenter;
    if (offset.sqrMagnitude() == 0.0f) return 0.0f;
    return Vector2::Angle(Vector2(0.0f, 1.0f), offset);
}

void ZAV_SteeringWheel::Press(Vector2 point, const Camera* eventCamera, bool down)
{
    const RectTransform* widget = UIWidget.get();
    const Vector3 centre = widget ? widget->transform().position() : transform().position();
    wheelCenter = RectTransformUtility::WorldToScreenPoint(eventCamera, centre);
    isPressed = down;
    if (wheelImage) wheelImage->SetColor(pressed_color);
    wheelOldAngle = AngleFromUp(point);
    // Also cleared on release: Update calls ReturnWheel only while isReset is false, and
    // ReturnWheel then swaps the pressed colour for the released one.
    isReset = false;
}

void ZAV_SteeringWheel::OnPointerDown(PointerEventData& eventData)
{
    Press(eventData.position, eventData.pressEventCamera, true);
}

void ZAV_SteeringWheel::OnPointerUp(PointerEventData& eventData)
{
    Press(eventData.position, eventData.pressEventCamera, false);
}

void ZAV_SteeringWheel::OnDrag(PointerEventData& eventData)
{
    if (!isPressed) return;
    const Vector2 point = eventData.position;
    const float angle = AngleFromUp(point);
    if ((point - wheelCenter).magnitude() > kDeadRadius) {
        const float change = angle - wheelOldAngle;
        // The angle from screen-up is unsigned: right of the centre a growing angle is a clockwise turn.
        wheelAngle += point.x > wheelCenter.x ? -change : change;
    }
    wheelAngle = Mathf::Clamp(wheelAngle, -wheelAngleMax, wheelAngleMax);
    // Taken inside the dead radius too, so a drag leaving it continues from the latest angle
    // instead of jumping. To the right of the centre, 30 then 40 degrees moves wheelAngle by -10,
    // which is 0.02 of steering at a limit of 500.
    wheelOldAngle = angle;
    RotateImage();
}

void ZAV_SteeringWheel::RotateImage()
{
    if (wheelTransform) wheelTransform->transform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, wheelAngle));
    // A clockwise turn (negative angle about the screen axis) steers right.
    wheelAngleScaledToOne = wheelAngle == 0.0f ? 0.0f : -wheelAngle / wheelAngleMax;
}

void ZAV_SteeringWheel::ReturnWheel(float deltaTime)
{
    if (wheelImage) wheelImage->SetColor(released_color);
    if (Mathf::Approximately(wheelAngle, 0.0f)) {
        wheelAngle = 0.0f;
        RotateImage();
        isReset = true;
        return;
    }
    // The picture shows the angle from before this step. When the step reaches 0, the next Update
    // takes the branch above, which draws the wheel upright and ends the return.
    RotateImage();
    wheelAngle = Mathf::MoveTowards(wheelAngle, 0.0f, speedRotateBack * deltaTime);
}

void ZAV_SteeringWheel::Update()
{
    ZAV_SteerControl_SteeringWheel* control = steerControl.get();
    if (!control) return;
    control->RunSteerBase();
    if (!isPressed && !isReset) ReturnWheel(engine().time().deltaTime());
    // A non-zero directionValue from the control overrides the wheel here, while basicControl gets
    // the wheel's own value. RunSteerBase comes first so that directionValue is current.
    control->Steer_Update(control->directionValue != 0.0f ? control->directionValue : wheelAngleScaledToOne);
    if (basicControl) basicControl->Steer_Update(wheelAngleScaledToOne);
}

void ZAV_SteeringWheel::reset()
{
    wheelAngle = 0.0f;
    wheelOldAngle = 0.0f;
    wheelAngleScaledToOne = 0.0f;
    // Left false so that the next Update with a control passes through ReturnWheel, which redraws
    // the wheel upright in its released colour.
    isReset = false;
    isPressed = false;
}
