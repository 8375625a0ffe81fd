/*
 * Picks the virtual camera a brain shows and moves the brain's own transform and Camera to match.
 * Step chooses a camera, switches when the choice changed, then applies that camera's state or a
 * blend towards it. A camera set through SetTimelineCamera outranks the choice by priority, which
 * is made among the timeline system's enabled cameras.
 */
#include "platform/camera.h"
#include "platform/timeline.h"
#include "platform/transform.h"
#include "platform/virtual_camera.h"

namespace {

// Eased in and out, as a camera operator would start and end a move.
float CameraBrainEase(float t)
{
    const float clamped = Mathf::Clamp01(t);
    // t = 0.25 gives 0.0625 * 2.5, about 0.156; the slope is zero at both ends.
    return clamped * clamped * (3.0f - 2.0f * clamped);
}

CameraState Blend(const CameraState& from, const CameraState& to, float t)
{
    const float k = CameraBrainEase(t);
    return CameraState{Vector3::Lerp(from.position, to.position, k), Quaternion::Slerp(from.rotation, to.rotation, k),
                       LensSettings{Mathf::Lerp(from.lens.fieldOfView, to.lens.fieldOfView, k),
                                    Mathf::Lerp(from.lens.nearClipPlane, to.lens.nearClipPlane, k),
                                    Mathf::Lerp(from.lens.farClipPlane, to.lens.farClipPlane, k)}};
}

}  // namespace

void CameraBrain::SetTimelineCamera(VirtualCamera* camera)
{
    timelineCamera = camera;
    // Kept apart from the ref: should the held camera's ref turn empty, Choose falls back to
    // priority, but the switch is still a cut.
    timelineHeld = camera != nullptr;
}

void CameraBrain::Step(float deltaSeconds)
{
    VirtualCamera* next = Choose();
    // A timeline's camera and the very first camera cut in; going back to the priority choice
    // blends.
    if (next != active.get()) SwitchTo(next, timelineHeld || !active);
    if (!active) return;
    blendElapsed += deltaSeconds;
    const CameraState target = active->State();
    Apply(IsBlending() ? Blend(blendFrom, target, blendElapsed / blendSeconds) : target);
}

void CameraBrain::OnEnable()
{
    TimelineSystem::Of(engine()).Add(*this);
}

void CameraBrain::OnDisable()
{
    // With no active camera, the first switch after enabling again is a cut.
    active = nullptr;
    blendSeconds = 0.0f;
}

VirtualCamera* CameraBrain::Choose() const
{
    if (timelineHeld && timelineCamera) return timelineCamera.get();
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : TimelineSystem::Of(engine()).EnabledCameras()) {
        // Cameras come oldest enabled first, so >= gives a tie to the one enabled last.
        if (!best || camera->priority >= best->priority) best = camera;
    }
    return best;
}

void CameraBrain::SwitchTo(VirtualCamera* next, bool cut)
{
    // Taken from the brain's present pose, so a switch in mid-blend carries on without a jump.
    blendFrom = CurrentCameraState();
    active = next;
    blendElapsed = 0.0f;
    blendSeconds = cut ? 0.0f : defaultBlendSeconds;
}

void CameraBrain::Apply(const CameraState& state)
{
    transform().SetPositionAndRotation(state.position, state.rotation);
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    camera->SetFieldOfView(state.lens.fieldOfView);
    camera->SetNearClipPlane(state.lens.nearClipPlane);
    camera->SetFarClipPlane(state.lens.farClipPlane);
}

CameraState CameraBrain::CurrentCameraState() const
{
    CameraState state{transform().position(), transform().rotation(), {}};
    if (const Camera* camera = GetComponent<Camera>()) {
        state.lens = {camera->fieldOfView(), camera->nearClipPlane(), camera->farClipPlane()};
    }
    return state;
}
