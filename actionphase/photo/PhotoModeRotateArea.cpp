/*
 * Turns mouse and touch input into turn, zoom and roll calls on the photo camera, frame by frame.
 * Pointer events start and end a drag, while Update reads the input itself and takes either the
 * mouse path or TouchStep. Both set currentPos, call Turn and then store it as lastPos, so a drag
 * is the difference between two frames. RecordDrag keeps the last movement while dragging, and
 * Release feeds it back as inertia once the drag ends.
 */
#include "actionphase/photo/PhotoModeRotateArea.h"

#include <algorithm>
#include <cmath>

#include "actionphase/photo/PhotoModeCamLogic.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "platform/time.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
constexpr float kZeroDeltaSqr = 1e-10f;
}  // namespace

void PhotoModeRotateArea::OnEnable()
{
    PhotoModeCamLogic::Opened.Add(this, &PhotoModeRotateArea::OnOpened);
    UINavigationManager::ScreenShowed.Add(this, &PhotoModeRotateArea::OnScreenShowed);
    const Canvas* canvas = GetComponentInParent<Canvas>();
    cam = canvas ? canvas->worldCamera().get() : nullptr;
    // The camera may have opened before this area came up with its screen.
    PhotoModeCamLogic* open = PhotoModeCamLogic::instance();
    // A camera already held is kept; otherwise an open one counts only while its object is active.
    if (!camLogic && open && open->gameObject().activeInHierarchy()) camLogic = open;
}

void PhotoModeRotateArea::OnDisable()
{
    PhotoModeCamLogic::Opened.Remove(this, &PhotoModeRotateArea::OnOpened);
    UINavigationManager::ScreenShowed.Remove(this, &PhotoModeRotateArea::OnScreenShowed);
}

void PhotoModeRotateArea::OnOpened(PhotoModeCamLogic* camera) { camLogic = camera; }

// A screen coming up ends a drag and its inertia, so the camera does not drift on when this screen returns.
void PhotoModeRotateArea::OnScreenShowed(NavScreen*)
{
    isDraging = false;
    lastDelta = {};
    // The recorded movement goes too, because Release could otherwise rebuild the inertia from it
    // on the next frame.
    lastNonZeroDirection = {};
    maxMagnitude = 0.0f;
}

void PhotoModeRotateArea::OnPointerDown(PointerEventData& eventData)
{
    const Input* input = Input::Of(engine());
    if (!camLogic || !input) return;
    const bool oneTouch = input->touchCount() == 1;
    if (!oneTouch && !input->GetMouseButton(0)) return;
    currentPos = Viewport(eventData.position);
    // Both positions start equal, so the first Turn of a drag does not jump from an old place.
    lastPos = currentPos;
    isDraging = true;
    BeginMoveCamera.Raise();
}

void PhotoModeRotateArea::OnPointerUp(PointerEventData&)
{
    const Input* input = Input::Of(engine());
    if (!input) return;
    const bool anyButton = input->GetMouseButton(0) || input->GetMouseButton(1) || input->GetMouseButton(2);
    // Lifting one of two fingers, or one of two buttons, leaves the drag running.
    if (input->touchCount() == 0 && !anyButton) isDraging = false;
}

void PhotoModeRotateArea::Update()
{
    const Input* input = Input::Of(engine());
    if (!camLogic || !input) return;
    const bool noTouch = input->touchCount() == 0;
    const bool leftHeld = input->GetMouseButton(0);
    if (noTouch) {
        const float wheel = input->mouseScrollDelta().y;
        if (wheel != 0.0f) camLogic->ZoomCam(wheel * kWheelZoom);
        if (!leftHeld) isDraging = false;
    }
    // A mouse drag must return before TouchStep, which takes a touch count of zero as a release
    // and would clear isDraging.
    if (leftHeld && noTouch) {
        const Vector3 mouse = input->mousePosition();
        currentPos = Viewport({mouse.x, mouse.y});
        Turn();
        lastPos = currentPos;
        return;
    }
    TouchStep(*input);
}

void PhotoModeRotateArea::TouchStep(const Input& input)
{
    actualTouchCount = input.touchCount();
    if (actualTouchCount == 2) {
        TwoFingers(input);
    } else if (actualTouchCount == 1) {
        OneFinger(input.GetTouch(0));
    } else {
        // Reached with no finger or with three and more. Forgetting the finger makes the next one
        // start from its own place in OneFinger.
        isDraging = false;
        lastOneTouchID = kNoFinger;
    }
    Turn();
    lastPos = currentPos;
    TwistStep(input);
}

void PhotoModeRotateArea::TwoFingers(const Input& input)
{
    const Vector2 a = input.GetTouch(0).position;
    const Vector2 b = input.GetTouch(1).position;
    currentPos_a = Viewport(a);
    currentPos_b = Viewport(b);
    currentPos = (currentPos_a + currentPos_b) * 0.5f;
    currentDistance = (a - b).magnitude();
    if (lastOneTouchID != kTwoFingers) {
        // This mark also differs from the id OneFinger compares, so going from two fingers back to
        // one restarts lastPos there instead of jumping from the midpoint.
        lastOneTouchID = kTwoFingers;
        lastPos = currentPos;
        lastDistanceBetweenFingers = currentDistance;
    }
    last_delat_zoom = std::fabs(currentDistance - lastDistanceBetweenFingers);
    const bool spreading = currentDistance > lastDistanceBetweenFingers;
    // Fingers moving from 300 to 320 pixels apart pass -0.2 to ZoomCam, and closing by 20 passes
    // 0.2. A frame with wheel movement skips this, as Update handles the wheel.
    if (input.mouseScrollDelta().y == 0.0f) camLogic->ZoomCam((spreading ? -1.0f : 1.0f) * last_delat_zoom * kPinchZoom);
    lastDistanceBetweenFingers = currentDistance;
}

void PhotoModeRotateArea::OneFinger(const Touch& touch)
{
    currentPos = Viewport(touch.position);
    if (lastOneTouchID == touch.fingerId) return;
    // Another finger took over: start from where it is, so the camera does not jump.
    lastOneTouchID = touch.fingerId;
    firstFingerPos = currentPos;
    lastPos = currentPos;
}

void PhotoModeRotateArea::Turn()
{
    if (isDraging) {
        // Old minus new, so the camera turns against the drag; 0.01 of the screen becomes 5 with
        // the default multiplier.
        lastDelta = lastPos - currentPos;
        camLogic->SetDragging(true);
        camLogic->RotateCam(lastDelta * rotateCam__multiplier);
        RecordDrag();
        return;
    }
    Release();
    camLogic->SetDragging(false);
    const float delta = engine().time().unscaledDeltaTime();
    lastDelta = Vector2::ClampMagnitude(lastDelta, kMaxInertia);
    lastDelta.x = Mathf::Lerp(lastDelta.x, 0.0f, Mathf::Clamp01(stopRot_Speed * delta));
    // The vertical part fades five times as fast: at 60 frames a second x loses about 3% a frame
    // and y about 17%.
    lastDelta.y = Mathf::Lerp(lastDelta.y, 0.0f, Mathf::Clamp01(5.0f * stopRot_Speed * delta));
    camLogic->RotateCam(lastDelta * rotateCam__multiplier);
}

// Some devices report no movement on the last frame of a drag: one zero frame keeps the direction before it for
// the inertia; only a second one in a row records the stop.
void PhotoModeRotateArea::RecordDrag()
{
    const bool zero = lastDelta.sqrMagnitude() < kZeroDeltaSqr;
    // With movements 0.02, 0 and then a release, the inertia starts from 0.02; with 0.02, 0, 0 the
    // second zero is recorded and the camera stays put.
    if (!zero || storeLastDelta) {
        lastNonZeroDirection = lastDelta;
        maxMagnitude = lastDelta.sqrMagnitude();
    }
    storeLastDelta = zero;
    noFingerFirstFrame = false;
}

void PhotoModeRotateArea::Release()
{
    if (noFingerFirstFrame) return;
    // Runs once per drag, since RecordDrag clears the flag. maxMagnitude holds a squared length,
    // hence the root.
    lastDelta = lastNonZeroDirection.normalized() * std::sqrt(maxMagnitude);
    noFingerFirstFrame = true;
}

void PhotoModeRotateArea::TwistStep(const Input& input)
{
    if (input.touchCount() != 2) {
        lastAngle = 0.0f;
        firstAngle = kNoTwist;
        return;
    }
    const Vector2 d = input.GetTouch(1).position - input.GetTouch(0).position;
    float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    if (angle >= 180.0f) angle -= 180.0f;
    if (firstAngle == kNoTwist) {
        firstAngle = angle;
        lastAngle = angle;
    }
    // A twist starting at 10 degrees first rolls past 30. firstAngle then becomes 500, at least
    // 320 from an atan2 angle, so the test holds until the finger count changes. Since lastAngle
    // follows from the start, a step from 29 to 31 rolls by -2, without the 20 degrees before it.
    if (std::fabs(firstAngle - angle) > kTwistThreshold) {
        firstAngle = kTwistUnlocked;
        camLogic->RollCamDelta(-(angle - lastAngle));
    }
    lastAngle = angle;
}

Vector2 PhotoModeRotateArea::ScreenSize() const
{
    const RenderWorld* world = RenderWorld::Of(engine());
    if (!world) return {1.0f, 1.0f};
    // A size of at least 1 keeps Viewport from dividing by zero.
    return {static_cast<float>(std::max(1, world->screen().width())), static_cast<float>(std::max(1, world->screen().height()))};
}

Vector2 PhotoModeRotateArea::Viewport(Vector2 pixels) const
{
    const Vector2 size = ScreenSize();
    return {pixels.x / size.x, pixels.y / size.y};
}
