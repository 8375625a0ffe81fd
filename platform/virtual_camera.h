// platform/virtual_camera.h: virtual cameras and the brain that puts the live one onto a real camera.
//
// A virtual camera is a pose and a lens the real camera can take; it draws nothing itself. The brain, on the
// real camera's object, picks the live virtual camera each late frame, after the timelines: the one a timeline
// clip makes live, else the enabled one of highest priority (on a tie, the one enabled last). It then copies the
// live camera's pose and lens onto its camera. When the live camera changes by priority, or a timeline lets go
// of it, the real camera blends from where it was over `defaultBlendSeconds` of game time (eased in and out);
// a timeline cutting into or between its clips cuts. With no virtual camera enabled, the brain leaves its camera
// to whatever else moves it (a gameplay camera's own script).
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/object.h"

class Camera;

struct LensSettings {
    float fieldOfView = 60.0f;    // vertical, degrees
    float nearClipPlane = 0.3f;   // metres
    float farClipPlane = 1000.0f;
};

// Where a camera stands and what it sees through.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    LensSettings lens;
};

class VirtualCamera : public Component {
public:
    LensSettings lens;
    int priority = 10;
    // With `follow`, the camera stands at that object's position plus `followOffset` (world axes); with `lookAt`,
    // it turns to face that object. Without them, the pose is the camera's own transform.
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    Vector3 followOffset;

    // True while an enabled brain shows this camera, also while it blends in.
    bool IsLive() const;
    CameraState State() const;

protected:
    void OnEnable() override;
};

class CameraBrain : public Component {
public:
    float defaultBlendSeconds = 2.0f;

    // The camera shown now (the incoming one during a blend); empty when no virtual camera is enabled.
    VirtualCamera* ActiveVirtualCamera() const { return active.get(); }
    bool IsBlending() const { return blendSeconds > 0.0f && blendElapsed < blendSeconds; }

    // Engine-internal: a timeline's camera clip holds `camera` live (null releases it), then each late frame
    // the timeline system calls Step.
    void SetTimelineCamera(VirtualCamera* camera);
    void Step(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    VirtualCamera* Choose() const;
    void SwitchTo(VirtualCamera* next, bool cut);
    void Apply(const CameraState& state);
    CameraState CurrentCameraState() const;

    Ref<VirtualCamera> active;
    Ref<VirtualCamera> timelineCamera;
    CameraState blendFrom;
    float blendSeconds = 0.0f;
    float blendElapsed = 0.0f;
    bool timelineHeld = false;
};
