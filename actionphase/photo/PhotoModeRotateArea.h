// The touch area over photo mode (and the garage's free-camera screen) that steers the photo camera: one finger
// or a mouse drag turns it, with inertia after the release; two fingers pinch to zoom and, once twisted past
// 20 degrees, roll it; the mouse wheel zooms. Positions are in viewport units (0..1), distances in pixels.
// Touches are ignored until a photo camera has opened.
#pragma once

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"
#include "platform/ui_events.h"

class Input;
class NavScreen;
class PhotoModeCamLogic;
struct Touch;

class PhotoModeRotateArea : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr int kNoFinger = -100;
    static constexpr int kTwoFingers = 200;
    static constexpr float kNoTwist = -500.0f;
    static constexpr float kTwistUnlocked = 500.0f;
    static constexpr float kTwistThreshold = 20.0f;   // degrees before a two-finger twist starts to roll
    static constexpr float kWheelZoom = -0.5f;        // per wheel notch
    static constexpr float kPinchZoom = 0.01f;        // per pixel of finger spread
    static constexpr float kMaxInertia = 0.05f;       // viewport units per frame

    Vector2 lastDelta;
    float rotateCam__multiplier = 500.0f;
    float stopRot_Speed = 2.0f;
    bool enableRoll = true;
    Ref<PhotoModeCamLogic> camLogic;
    bool isDraging = false;
    Vector2 currentPos, lastPos, currentPos_a, currentPos_b;
    float currentDistance = 0.0f;
    float lastDistanceBetweenFingers = 0.0f;
    float last_delat_zoom = 0.0f;
    static inline Event<> BeginMoveCamera;
    Ref<Camera> cam;
    int lastOneTouchID = kNoFinger;
    float lastAngle = 0.0f;
    float firstAngle = kNoTwist;
    int actualTouchCount = 0;
    Vector2 firstFingerPos;
    bool noFingerFirstFrame = false;
    bool storeLastDelta = false;
    float maxMagnitude = 0.0f;
    Vector2 lastNonZeroDirection;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    static void ResetForNewRun() { BeginMoveCamera.Clear(); }
    TORVANE_RUN_WIDE_STATE(PhotoModeRotateArea);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnOpened(PhotoModeCamLogic* camera);
    void OnScreenShowed(NavScreen* screen);
    void TouchStep(const Input& input);
    void TwoFingers(const Input& input);
    void OneFinger(const Touch& touch);
    void Turn();
    void RecordDrag();
    void Release();
    void TwistStep(const Input& input);
    Vector2 Viewport(Vector2 pixels) const;
    Vector2 ScreenSize() const;
};
