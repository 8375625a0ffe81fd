// The on-screen marker of a world beacon. While the target is in the car camera's view the marker sits over it
// with its icon and distance; out of view it sits where the line from the car to the target leaves the view,
// clamped to the limits rectangle, with an arrow towards the target. It works after the frame's updates, so it
// uses this frame's car and camera poses, and retries its set-up each frame until the scene has a car camera.
#pragma once

#include <memory>
#include <vector>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "ui/animation/ZavSequence.h"
#include "ui/widgets/BeaconData.h"

class ZAV_CarInput;

class ScreenBeacon : public Component {
public:
    void Initialize(const BeaconData& beaconData);
    void Toggle(bool on);
    void AnimateBeacon(bool sonar);
    void FinishAnimate() {}
    void ToggleDistanceLabel(bool on);
    void SetNewTarget(GameObject* newTarget, bool sonar);
    void Setup(GameObject* cameraObject);
    void OnNewCarInput(ZAV_CarInput* carInput);
    void ChagneColorSprites(Color color);
    void ChangeScale(Vector3 scale);
    void DeactivateScreenBeacon();
    // Steps of one frame once set up: the reference point, the frustum test, the clamped screen position and
    // the display. Public for the benchmark, which drives many markers without the rest of a frame.
    void Follow();

    // The ground distance shown, in whole metres: a + b - ab / (a + b) with a = |x| and b = z, halves to even.
    // Zero when a + b is zero (the formula has no value there); a huge value saturates instead of overflowing.
    static int ShownDistance(const Vector3& relPos);

    bool ready() const { return isReady; }

    Ref<ZavSequence> animSequence, animSequence_noSonar;
    Ref<RectTransform> limits;
    Ref<RectTransform> mainBeacon;
    Ref<RectTransform> beaconIconFront;
    Ref<RectTransform> beaconIconBehind;
    Ref<RectTransform> mainMark;
    Ref<RectTransform> miniMark;
    Ref<RectTransform> beaconArrow;
    Ref<Text> distanceLabel;
    std::vector<Ref<Image>> sprites;

    Ref<GameObject> target;
    BeaconData data;
    bool toggle = true;
    Vector3 relPos;
    Vector2 screenPos;
    bool isBehind = false;
    bool lastIsBehind = false;
    bool firstFrame = true;
    float arrowAngle = 0.0f;
    int lastDistance = 0;
    bool hasTarget = true;
    Ref<Camera> camRef;
    Plane planes[6];
    Bounds bounds;
    Ref<GameObject> car;
    float car_offset_z = 0.0f;
    float car_offset_y = 0.5f;
    Ref<Camera> CanvasCam;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Routine SetupRoutine();
    void StartSetup();
    void OnAnimationCompleted();
    void OnCameraChanged(GameObject* cameraObject) { Setup(cameraObject); }
    Vector3 FollowPoint(const Vector3& from, const Vector3& to);
    void UpdateScreenPosition(const Vector3& from, const Vector3& follow);
    void Display();
    void UpdateDistance();
    static void SetActive(const Ref<RectTransform>& part, bool on);

    bool isReady = false;
    RoutineHandle setupRoutine;
};
