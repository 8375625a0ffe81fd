// The workshop's orbit camera. It sits on a UI surface over the car and moves the garage's real camera: one
// finger (or a mouse drag) slides the camera along its own right and up vectors, two fingers (or the mouse wheel)
// zoom along its forward vector, a gamepad's right stick turns it. After every move the camera faces the target
// again and gets its distance back, which keeps it on a sphere about the target. Yaw and pitch are limited per
// workshop tab, zoom by a distance range, and the camera stays above the garage floor. A released drag goes on
// as decaying inertia (sideways and upwards only).
//
// Units: pointer positions in viewport units (0..1), finger distances in squared pixels, angles in degrees,
// zoom in metres (positive is closer).
#pragma once

#include <functional>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui_events.h"

class CarStatus;
class Input;

class CameraOrbiter : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    struct AngleConstraints {
        AngleConstraints() = default;
        AngleConstraints(float yawMin, float yawMax, float pitchMin, float pitchMax)
            : xMin(yawMin), xMax(yawMax), yMin(pitchMin), yMax(pitchMax) {}
        AngleConstraints(float yawMin, float yawMax, float pitchMin, float pitchMax, float closest, float farthest)
            : xMin(yawMin), xMax(yawMax), yMin(pitchMin), yMax(pitchMax), zoomMax(closest), zoomMin(farthest) {}
        float xMin = 0.0f, xMax = 0.0f;   // yaw, degrees
        float yMin = 0.0f, yMax = 0.0f;   // pitch, degrees
        float zoomMax = 0.0f;             // m, the closest approach
        float zoomMin = 0.0f;             // m
    };

    static constexpr int kNoFinger = -100;
    static constexpr float kPinchGain = 0.0001f;   // m per squared pixel of spread per second
    // One wheel notch zooms as far as two fingers spreading from 500 to 510 px in one 1/60 s frame.
    static constexpr float kWheelNotchZoom = kPinchGain * (510.0f * 510.0f - 500.0f * 500.0f) / 60.0f;
    static constexpr float kStickGainDivisor = 50.0f;
    static constexpr float kMaxInertia = 0.05f;    // viewport units per frame

    void Configure(Camera* cam, AngleConstraints constraints, Vector3 target, Vector3 initialLookDirection,
                   Vector3 initialPosition, std::function<void()> cameraCapturedCallback,
                   std::function<void()> cameraReleasedCallback, bool interactionEnabled, bool isCameraCentered,
                   float dragMultiplier, float inertia);
    void AllowInteraction(bool allow) { interactionEnabled = allow; }
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void StopDrag();
    void StopZoom();
    Vector2 GetCurrentPos() const;
    float GetDeltaX() const;
    float GetDeltaY() const;
    // Leaving the workshop: the camera goes back to its initial pose at once.
    void OnCustomizationClose();

    bool restoreCameraAutomatically = false;
    bool allowZoom = true;
    std::function<void()> cameraCapturedCallback;
    std::function<void()> cameraReleasedCallback;
    Ref<Camera> currentCam;
    Vector3 currentTarget;
    AngleConstraints currentConstraints;
    Vector3 initialLookDirection;
    Vector3 initialPosition;
    float initialDistance = 0.0f;
    bool interactionEnabled = false;
    bool handlingCamera = false;
    bool isDragging = false;
    bool isZooming = false;
    Vector2 currentPos;
    Vector2 lastPos;
    float dragMultiplier = 1100.0f;
    bool cameraPositionRestored = true;
    int lastFingerID = kNoFinger;
    float lastFingerDistance = 0.0f;
    float currentZoom = 0.0f;
    float floorPositionY = 0.0f;
    Ref<CarStatus> carStatus;
    Vector3 defaultTarget;
    Vector3 carPos;
    Vector2 lastDelta;
    float inertia = 8.0f;
    bool isCameraAnimated = false;
    bool isCameraCentered = false;
    bool changeTargetToCar = false;
    bool changeTargetToDefault = false;
    bool noFingerFirstFrame = false;
    bool storeLastDelta = false;
    float maxMagnitude = 0.0f;
    Vector2 lastNonZeroDirection;

protected:
    void Start() override;
    void Update() override;

private:
    // The pointers of this frame: the touches when any finger is down, else the held left mouse button as one
    // finger, so the orbit works on a desktop without a touch screen.
    struct Pointers {
        int count = 0;
        Vector2 position[2];
        int fingerId[2] = {0, 0};
    };
    Pointers ReadPointers() const;
    const Input* InputOf() const;

    void AutomaticReturn(Transform& cam, float deltaTime);
    void GlideToDefault(Transform& cam, float deltaTime);
    void GlideToCar(Transform& cam, float deltaTime);
    void GamepadTurn(Transform& cam, Vector2 stick, float deltaTime);
    void DragStep(Transform& cam, const Pointers& pointers, float deltaTime);
    void InertiaStep(Transform& cam, float unscaledDeltaTime);
    void ZoomStep(Transform& cam, const Pointers& pointers, float deltaTime);
    void WheelZoom(Transform& cam, float notches);
    void ZoomBy(Transform& cam, float step);
    void Turn(Transform& cam, float yaw, float pitch, float deltaTime);
    float LimitYaw(float yaw) const;
    float LimitPitch(float pitch) const;
    void FaceTarget(Transform& cam) const;
    void RestoreDistance(Transform& cam) const;
    void RecordDrag(Vector2 delta);
    void Capture();

    Vector3 returnVelocity;
    Vector3 targetVelocity;
};
