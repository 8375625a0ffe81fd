/*
 * Start fixes the two end rotations from the object's own rotation, and each Update moves
 * currentTime between 0 and 1 to blend them.
 */
#include "frontend/garage/GaragePaintOrbitCam.h"

#include "platform/engine.h"
#include "platform/transform.h"

void GaragePaintOrbitCam::Start()
{
    initalRot = transform().rotation();
    startRot = initalRot * Quaternion::AngleAxis(degrees, Vector3::up());
    endRot = initalRot * Quaternion::AngleAxis(-degrees, Vector3::up());
    currentTime = 0.25f;
}

void GaragePaintOrbitCam::Update()
{
    Step(engine().time().unscaledDeltaTime());
}

void GaragePaintOrbitCam::Step(float unscaledSeconds)
{
    // With maxTime 2, a frame of 0.5 s moves a quarter of the sweep; a maxTime of zero holds
    // still.
    currentTime += maxTime > 0.0f ? unscaledSeconds / maxTime * static_cast<float>(side) : 0.0f;
    if (currentTime < 0.0f) side = 1;
    if (currentTime > 1.0f) side = -1;
    currentTime = Mathf::Clamp01(currentTime);
    transform().SetRotation(Quaternion::Slerp(startRot, endRot, curve.Evaluate(currentTime)));
}
