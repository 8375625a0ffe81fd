/*
 * Turns pointer, wheel and stick input into movement of the garage camera about a target.
 * Configure has to supply the camera first, since Update does nothing without one. Pointer events
 * choose the mode through shared flags, and Update then reads the pointers afresh and runs the
 * drag, zoom or inertia step. The automatic return and the target glides run ahead of that, even
 * while interaction is off. Sideways and vertical steps move along the camera's own axes, then
 * rely on currentTarget, currentZoom and initialDistance to put it back on its orbit.
 */
#include "frontend/garagescene/CameraOrbiter.h"

#include <cmath>
#include <string>

#include "frontend/garagescene/GarageDummiesReferences.h"
#include "frontend/menu/MainMenuLogic.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics_collider.h"
#include "platform/time.h"
#include "vehicle/car/CarStatus.h"

namespace {
constexpr float kFloorShare = 0.6f;               // of the floor collider's height
constexpr float kRestoredSqr = 0.0001f;           // 1 cm
constexpr float kReturnSmoothTime = 0.25f;        // s
// A squared distance like the others: the root of 0.005 is about 0.07, so this glide snaps to its
// end from roughly 7 cm away.
constexpr float kDefaultGlideSqr = 0.005f;
constexpr float kDefaultGlideSmoothTime = 0.1f;   // s
constexpr float kCarGlideSqr = 0.0001f;
constexpr float kCarGlideSmoothTime = 0.25f;      // s
constexpr float kMaxInertiaSqr = CameraOrbiter::kMaxInertia * CameraOrbiter::kMaxInertia;

// Drops the height, so that yaw is measured in the horizontal plane whatever the camera's pitch.
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void CameraOrbiter::Start()
{
    const GarageDummiesReferences* dummies = engine().FindObjectOfType<GarageDummiesReferences>();
    if (!dummies || !dummies->ground) return;
    const BoxCollider& ground = *dummies->ground;
    // With the ground at height 0 and a collider 0.5 high the floor lies at 0.3. Without a ground
    // the floor keeps its earlier value, 0 by default.
    floorPositionY = ground.transform().position().y + kFloorShare * ground.bounds().size().y;
}

void CameraOrbiter::Configure(Camera* cam, AngleConstraints constraints, Vector3 target, Vector3 lookDirection,
                              Vector3 position, std::function<void()> captured, std::function<void()> released,
                              bool interaction, bool centered, float drag, float inertiaGain)
{
    currentCam = cam;
    currentConstraints = constraints;
    currentTarget = target;
    initialLookDirection = lookDirection;
    initialPosition = position;
    cameraCapturedCallback = std::move(captured);
    cameraReleasedCallback = std::move(released);
    interactionEnabled = interaction;
    isCameraCentered = centered;
    dragMultiplier = drag;
    inertia = inertiaGain;
    handlingCamera = isDragging = isZooming = false;
    isCameraAnimated = changeTargetToCar = changeTargetToDefault = false;
    currentZoom = 0.0f;
    // Zoom 0 stands for this distance, which is why both are set together; RestoreDistance works
    // from the pair.
    initialDistance = (target - position).magnitude();
    // An off-centre setup leaves carPos and defaultTarget as the last centered one set them.
    if (!centered) return;
    const MainMenuLogic* menu = MainMenuLogic::instance();
    carStatus = menu ? menu->currentSelectedCar() : nullptr;
    const Vector3 car = carStatus ? carStatus->transform().position() : target;
    // The car's place at the target's height, so the glide to it is level. With no selected car it
    // equals the target and the glide has nowhere to go.
    carPos = {car.x, target.y, car.z};
    defaultTarget = target;
}

const Input* CameraOrbiter::InputOf() const { return Input::Of(engine()); }

// The count can exceed two while only two positions are filled. Three fingers therefore match
// neither the drag test (exactly one) nor the zoom test (exactly two).
CameraOrbiter::Pointers CameraOrbiter::ReadPointers() const
{
    Pointers pointers;
    const Input* input = InputOf();
    if (!input) return pointers;
    pointers.count = input->touchCount();
    for (int i = 0; i < pointers.count && i < 2; ++i) {
        pointers.position[i] = input->GetTouch(i).position;
        pointers.fingerId[i] = input->GetTouch(i).fingerId;
    }
    if (pointers.count > 0 || !input->GetMouseButton(0)) return pointers;
    const Vector3 mouse = input->mousePosition();
    pointers.count = 1;
    pointers.position[0] = {mouse.x, mouse.y};
    pointers.fingerId[0] = PointerState::kMousePointerId;
    return pointers;
}

// The stick calls this in each frame it is off centre and the wheel on each scroll, so the
// callback has to bear repeated calls without a release between them.
void CameraOrbiter::Capture()
{
    if (cameraCapturedCallback) cameraCapturedCallback();
}

void CameraOrbiter::OnPointerDown(PointerEventData&)
{
    if (!interactionEnabled) return;
    const Pointers pointers = ReadPointers();
    if (pointers.count == 1 && !isDragging) {
        isDragging = true;
        cameraPositionRestored = false;
        Capture();
        handlingCamera = true;
        // Both positions start equal, so the first drag step sees no movement and the camera does
        // not jump to the finger.
        lastPos = currentPos = GetCurrentPos();
        return;
    }
    if (pointers.count != 2) return;
    // A second finger turns the drag into a zoom; the two modes must not be on together, as Update
    // tests the drag first.
    StopDrag();
    lastFingerDistance = (pointers.position[0] - pointers.position[1]).sqrMagnitude();
    handlingCamera = true;
    isZooming = true;
    Capture();
}

void CameraOrbiter::OnPointerUp(PointerEventData&)
{
    if (!interactionEnabled) return;
    const int count = ReadPointers().count;
    if (isDragging && count == 0) StopDrag();
    if (isZooming && count <= 1) StopZoom();
}

// Leaves handlingCamera set on purpose of the flow in Update: with neither mode on, the next
// frames run the inertia. Clearing the finger id lets the next drag adopt whichever finger it
// finds.
void CameraOrbiter::StopDrag()
{
    isDragging = false;
    lastFingerID = kNoFinger;
}

// Unlike a drag, a zoom gives up the camera when it ends, unless an automatic return is still
// under way. A finger left on the screen then does nothing until a new press.
void CameraOrbiter::StopZoom()
{
    isZooming = false;
    lastFingerDistance = 0.0f;
    if (!(restoreCameraAutomatically && !cameraPositionRestored)) handlingCamera = false;
}

// Viewport units make a drag independent of the screen's resolution. Anything but exactly one
// pointer answers (0, 0).
Vector2 CameraOrbiter::GetCurrentPos() const
{
    const Pointers pointers = ReadPointers();
    if (pointers.count != 1 || !currentCam) return {};
    const Vector3 viewport = currentCam->ScreenToViewportPoint({pointers.position[0].x, pointers.position[0].y, 0.0f});
    return {viewport.x, viewport.y};
}

// Angle has no sign, so the sign comes from the height of the cross product. Looking along (1, 0,
// 0) with an initial direction of (0, 0, 1), the cross product's y is -1 and the answer is -90.
float CameraOrbiter::GetDeltaX() const
{
    if (!currentCam) return 0.0f;
    const Vector3 forward = Flat(currentCam->transform().forward());
    const Vector3 initial = Flat(initialLookDirection);
    const float angle = Vector3::Angle(forward, initial);
    return Vector3::Cross(forward, initial).y >= 0.0f ? angle : -angle;
}

// Measures how far the camera's up vector leans from the world's. The side factor flips with the x
// direction of view, so a tilt reads alike from both sides: forward (0.8, -0.6, 0) and (-0.8,
// -0.6, 0) both give about +37, looking down being positive.
float CameraOrbiter::GetDeltaY() const
{
    if (!currentCam) return 0.0f;
    const Transform& cam = currentCam->transform();
    const Vector3 up = cam.up();
    const float side = cam.forward().x >= 0.0f ? -1.0f : 1.0f;
    const float angle = Vector3::Angle(Vector3::up(), up);
    return Vector3::Dot(Vector3::Cross(Vector3::up(), up), Vector3::forward()) * side >= 0.0f ? angle : -angle;
}

void CameraOrbiter::OnCustomizationClose()
{
    restoreCameraAutomatically = false;
    interactionEnabled = false;
    handlingCamera = false;
    // The glides and the return are switched off before the camera is placed, or the next Update
    // would move it away again.
    changeTargetToCar = changeTargetToDefault = false;
    isCameraAnimated = false;
    currentTarget = defaultTarget;
    if (!currentCam) return;
    Transform& cam = currentCam->transform();
    cam.SetPosition(initialPosition);
    FaceTarget(cam);
}

void CameraOrbiter::Update()
{
    if (!currentCam) return;
    Transform& cam = currentCam->transform();
    const float deltaTime = engine().time().deltaTime();
    // These movements come before the interaction test because they have to finish while the
    // player's input is off. A return that completes here enables input within the same frame.
    if (restoreCameraAutomatically) AutomaticReturn(cam, deltaTime);
    if (changeTargetToDefault) GlideToDefault(cam, deltaTime);
    if (changeTargetToCar) GlideToCar(cam, deltaTime);
    if (!interactionEnabled) return;
    const Input* input = InputOf();
    const Gamepad* pad = input ? input->currentGamepad() : nullptr;
    if (pad && (pad->rightStick().x != 0.0f || pad->rightStick().y != 0.0f)) {
        Capture();
        GamepadTurn(cam, pad->rightStick(), deltaTime);
    }
    const Pointers pointers = ReadPointers();
    const float wheel = input && pointers.count == 0 ? input->mouseScrollDelta().y : 0.0f;
    // The wheel and the stick involve no press, so they are handled before the handlingCamera test
    // that would otherwise stop them.
    if (wheel != 0.0f && allowZoom) WheelZoom(cam, wheel);
    if (!handlingCamera) return;
    // The modes are checked against the real pointer count as well, since DragStep reads the first
    // pointer and ZoomStep both.
    if (pointers.count != 1 && isDragging) StopDrag();
    if (pointers.count != 2 && isZooming) StopZoom();
    if (isDragging) {
        DragStep(cam, pointers, deltaTime);
    } else if (!isZooming) {
        InertiaStep(cam, engine().time().unscaledDeltaTime());
    } else if (allowZoom) {
        ZoomStep(cam, pointers, deltaTime);
    }
}

void CameraOrbiter::AutomaticReturn(Transform& cam, float deltaTime)
{
    if ((cam.position() - initialPosition).sqrMagnitude() > kRestoredSqr) {
        cam.SetPosition(Vector3::SmoothDamp(cam.position(), initialPosition, returnVelocity, kReturnSmoothTime,
                                            Mathf::Infinity, deltaTime));
    } else {
        // The callback runs before the flags are reset, so what it writes to any of the flags
        // below is overwritten.
        if (cameraReleasedCallback) cameraReleasedCallback();
        restoreCameraAutomatically = isCameraAnimated = handlingCamera = false;
        isDragging = isZooming = changeTargetToCar = false;
        currentZoom = 0.0f;
        cameraPositionRestored = interactionEnabled = true;
        currentTarget = defaultTarget;
    }
    FaceTarget(cam);
}

void CameraOrbiter::GlideToDefault(Transform& cam, float deltaTime)
{
    if ((currentTarget - defaultTarget).sqrMagnitude() > kDefaultGlideSqr) {
        currentTarget = Vector3::SmoothDamp(currentTarget, defaultTarget, targetVelocity, kDefaultGlideSmoothTime,
                                            Mathf::Infinity, deltaTime);
    } else {
        currentTarget = defaultTarget;
        changeTargetToDefault = false;
    }
    FaceTarget(cam);
}

void CameraOrbiter::GlideToCar(Transform& cam, float deltaTime)
{
    if ((currentTarget - carPos).sqrMagnitude() > kCarGlideSqr) {
        currentTarget = Vector3::SmoothDamp(currentTarget, carPos, targetVelocity, kCarGlideSmoothTime,
                                            Mathf::Infinity, deltaTime);
    } else {
        currentTarget = carPos;
        changeTargetToCar = false;
        // Keeps DragStep from asking for this glide again, until a return, a close or a new
        // Configure clears it.
        isCameraAnimated = true;
    }
    FaceTarget(cam);
}

// Cuts the request to what is left before the limit. With xMax 40 and the camera at 35, a yaw of
// 10 becomes 5; at 43, a yaw of 1 becomes -3, which leads back inside.
float CameraOrbiter::LimitYaw(float yaw) const
{
    const float g = GetDeltaX();
    if (g + yaw > currentConstraints.xMax) return currentConstraints.xMax - g;
    if (g + yaw < currentConstraints.xMin) return currentConstraints.xMin - g;
    return yaw;
}

float CameraOrbiter::LimitPitch(float pitch) const
{
    const float g = GetDeltaY();
    if (g + pitch > currentConstraints.yMax) return currentConstraints.yMax - g;
    if (g + pitch < currentConstraints.yMin) return currentConstraints.yMin - g;
    return pitch;
}

// Yaw and pitch arrive as speeds (the gain times a delta per frame) and move the camera for one frame.
void CameraOrbiter::Turn(Transform& cam, float yaw, float pitch, float deltaTime)
{
    const float h = LimitYaw(yaw);
    cam.SetPosition(cam.position() + cam.right() * (h * deltaTime));
    float v = LimitPitch(pitch);
    // A downward step that would reach the floor is cancelled whole, not shortened. At height 0.5
    // over a floor at 0.45, a speed of -6 for 1/60 s with a level camera would end at 0.4, so v
    // becomes 0.
    if (v < 0.0f && floorPositionY >= cam.position().y + deltaTime * v * cam.up().y) v = 0.0f;
    cam.SetPosition(cam.position() + cam.up() * (v * deltaTime));
    // Facing comes first, because RestoreDistance moves along the forward vector and that must
    // point at the target.
    FaceTarget(cam);
    RestoreDistance(cam);
}

void CameraOrbiter::GamepadTurn(Transform& cam, Vector2 stick, float deltaTime)
{
    // With the default multiplier of 1100 a fully tilted stick gives a speed of 22.
    const float gain = dragMultiplier / kStickGainDivisor;
    const float yaw = stick.x == 0.0f ? 0.0f : stick.x * gain;
    engine().log().Info("Orbit stick " + std::to_string(yaw));
    Turn(cam, yaw, stick.y * gain, deltaTime);
}

void CameraOrbiter::DragStep(Transform& cam, const Pointers& pointers, float deltaTime)
{
    currentPos = GetCurrentPos();
    if (lastFingerID == kNoFinger) lastFingerID = pointers.fingerId[0];
    if (pointers.fingerId[0] != lastFingerID) {
        // Another finger took over: start from where it is, so the camera does not jump.
        lastFingerID = pointers.fingerId[0];
        lastPos = currentPos;
    }
    // Last minus current, so the camera moves against the finger and the car seems to follow it.
    // From x 0.50 to 0.52 the delta is -0.02, a speed of -22 at the default multiplier.
    const Vector2 delta = lastPos - currentPos;
    lastDelta = delta;
    if (delta.x != 0.0f || delta.y != 0.0f) {
        if (!isCameraAnimated && isCameraCentered) changeTargetToCar = true;
        Turn(cam, dragMultiplier * delta.x, dragMultiplier * delta.y, deltaTime);
        // Only real movement is recorded, so a finger that rests for a frame before lifting still
        // leaves a direction for the inertia.
        RecordDrag(delta);
    }
    lastPos = currentPos;
}

void CameraOrbiter::RecordDrag(Vector2 delta)
{
    lastNonZeroDirection = delta;
    maxMagnitude = delta.sqrMagnitude();
    storeLastDelta = false;
    noFingerFirstFrame = false;
}

void CameraOrbiter::InertiaStep(Transform& cam, float unscaledDeltaTime)
{
    // The first frame after a drag takes up its last real movement; later frames go on with the
    // decayed rest.
    if (!noFingerFirstFrame) {
        lastDelta = lastNonZeroDirection;
        noFingerFirstFrame = true;
    }
    // Shortens the vector but keeps its direction: (0.06, 0.08) has length 0.1 and becomes (0.03,
    // 0.04).
    if (lastDelta.sqrMagnitude() > kMaxInertiaSqr) lastDelta = lastDelta.normalized() * kMaxInertia;
    lastDelta.x *= 1.0f - Mathf::Clamp01(unscaledDeltaTime);
    // Vertical motion dies five times as fast: a 1/60 s frame keeps about 0.983 sideways and 0.917
    // upwards. The clamp makes a frame over 0.2 s stop it instead of reversing it.
    lastDelta.y *= 1.0f - Mathf::Clamp01(5.0f * unscaledDeltaTime);
    const float heightBefore = cam.position().y;
    const float upBefore = cam.up().y;
    const float yaw = GetDeltaX() + lastDelta.x;
    if (yaw > currentConstraints.xMin && yaw < currentConstraints.xMax) {
        cam.SetPosition(cam.position() + cam.right() * (lastDelta.x * inertia));
    }
    // Downward inertia is never applied: the camera could sink through the floor between two checks.
    if (lastDelta.y >= 0.0f && heightBefore + upBefore * lastDelta.y > floorPositionY) {
        cam.SetPosition(cam.position() + cam.up() * lastDelta.y);
    }
    FaceTarget(cam);
    RestoreDistance(cam);
}

void CameraOrbiter::ZoomStep(Transform& cam, const Pointers& pointers, float deltaTime)
{
    const float p = (pointers.position[0] - pointers.position[1]).sqrMagnitude();
    // Zero means there is no earlier spread to compare with, so the first step stays still instead
    // of leaping by the whole finger distance.
    const float step = lastFingerDistance == 0.0f ? 0.0f : deltaTime * kPinchGain * (p - lastFingerDistance);
    lastFingerDistance = p;
    ZoomBy(cam, step);
}

void CameraOrbiter::WheelZoom(Transform& cam, float notches)
{
    Capture();
    // No frame time here, as a notch is a fixed amount: 0.0001 x 10100 / 60, about 0.017 m.
    ZoomBy(cam, notches * kWheelNotchZoom);
}

// The floor test uses the move itself: moving back along a forward vector that looks up lowers the camera by
// step x forward.y, and that is what must stay above the floor.
void CameraOrbiter::ZoomBy(Transform& cam, float step)
{
    const AngleConstraints& limits = currentConstraints;
    // The step is cut to the range first: at zoom 0.9 with zoomMax 1, a step of 0.3 becomes 0.1.
    if (currentZoom + step > limits.zoomMax) {
        step = limits.zoomMax - currentZoom;
    } else if (currentZoom + step < limits.zoomMin) {
        step = limits.zoomMin - currentZoom;
    }
    const Vector3 forward = cam.forward();
    if (step < 0.0f && forward.y > 0.0f && floorPositionY >= cam.position().y + step * forward.y) step = 0.0f;
    cam.SetPosition(cam.position() + forward * step);
    // Adds the step really taken, after limits and floor, or RestoreDistance would later pull the
    // camera to a zoom it never reached.
    currentZoom += step;
}

void CameraOrbiter::FaceTarget(Transform& cam) const { cam.LookAt(currentTarget, Vector3::up()); }

// Brings the distance to initialDistance minus currentZoom. With 5 at the start, zoom 1 and a
// present distance of 4.2, the move is 1 + 4.2 - 5 = 0.2 forward, leaving 4.
void CameraOrbiter::RestoreDistance(Transform& cam) const
{
    const float move = currentZoom + (currentTarget - cam.position()).magnitude() - initialDistance;
    cam.SetPosition(cam.position() + cam.forward() * move);
}
