/*
 * Works out the camera's pose afresh on each call: the transform gives the base, a follow target
 * replaces the position and a look-at target replaces the rotation.
 */
#include "platform/virtual_camera.h"

#include "platform/timeline.h"
#include "platform/transform.h"

bool VirtualCamera::IsLive() const
{
    const auto* system = engine().GetSystem<TimelineSystem>();
    return system && system->IsShown(*this);
}

CameraState VirtualCamera::State() const
{
    CameraState state{transform().position(), transform().rotation(), lens};
    if (follow) state.position = follow->transform().position() + followOffset;
    if (lookAt) {
        const Vector3 toTarget = lookAt->transform().position() - state.position;
        // A target within 0.0001 units (1e-8 squared) gives no usable direction, so the
        // transform's own rotation stays.
        if (toTarget.sqrMagnitude() > 1e-8f) state.rotation = Quaternion::LookRotation(toTarget);
    }
    return state;
}

void VirtualCamera::OnEnable()
{
    TimelineSystem::Of(engine()).Add(*this);
}
