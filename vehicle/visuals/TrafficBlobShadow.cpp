/*
 * Keeps a blob shadow lying on the ground under a traffic body. CastToGround does the placing;
 * Update calls it each frame while the body is not kinematic or updateEveryFrame is set, and once
 * more after a delay when the body turns kinematic. The KinematicStateChanged events set
 * updateEveryFrame. A body that stays kinematic with that flag clear costs no further rays.
 */
#include "vehicle/visuals/TrafficBlobShadow.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "world/props/ZAV_CrashableObject.h"
#include "world/traffic/ZAVInputGetTrafficAILow.h"

namespace {

constexpr float kSettleSeconds = 1.0f;   // after the body stops being pushed

}   // namespace

void TrafficBlobShadow::OnEnable()
{
    updateEveryFrame = false;
    // Runs before the subscription below because it also looks up crashableObject.
    ForceUpdatePos();
    // Overrides the state ForceUpdatePos just stored, so a body that is already kinematic counts
    // as newly stopped and gets a second, delayed cast.
    lastStateKinematic = false;
    if (ZAV_CrashableObject* crashable = crashableObject.get()) {
        crashable->KinematicStateChanged.Add(this, &TrafficBlobShadow::OnKinematicStateChanged);
    }
    if (!trafficIA) trafficIA = GetComponentInParent<ZAVInputGetTrafficAILow>();
    if (ZAVInputGetTrafficAILow* traffic = trafficIA.get()) {
        traffic->KinematicStateChanged.Add(this, &TrafficBlobShadow::OnKinematicStateChanged);
    }
}

void TrafficBlobShadow::OnDisable()
{
    if (ZAV_CrashableObject* crashable = crashableObject.get()) {
        crashable->KinematicStateChanged.Remove(this, &TrafficBlobShadow::OnKinematicStateChanged);
    }
    if (ZAVInputGetTrafficAILow* traffic = trafficIA.get()) {
        traffic->KinematicStateChanged.Remove(this, &TrafficBlobShadow::OnKinematicStateChanged);
    }
}

void TrafficBlobShadow::Respawn()
{
    ForceUpdatePos();
    lastStateKinematic = false;
}

void TrafficBlobShadow::OnKinematicStateChanged(bool kinematicState)
{
    updateEveryFrame = !kinematicState;
}

void TrafficBlobShadow::ForceUpdatePos()
{
    if (!mRigidbody) mRigidbody = GetComponentInParent<Rigidbody>();
    if (!crashableObject) crashableObject = GetComponentInParent<ZAV_CrashableObject>();
    SaveLocalPosition();
    CastToGround();
    if (const Rigidbody* body = mRigidbody.get()) lastStateKinematic = body->isKinematic();
}

void TrafficBlobShadow::SaveLocalPosition()
{
    // Saved once, since CastToGround moves the transform and a later reading would take the ground
    // position as the base.
    if (localPosSaved) return;
    const Vector3 local = transform().localPosition();
    local_pos = Vector3(local.x, kLocalHeight, local.z);
    localPosSaved = true;
}

void TrafficBlobShadow::CastToGround()
{
    SaveLocalPosition();
    const Rigidbody* body = mRigidbody.get();
    const Vector3 bodyForward = body ? body->transform().forward() : transform().forward();
    // Going back to the saved spot first makes the ray start from the body's present position, not
    // from the last ground point; without a hit the shadow stays here, facing straight down.
    transform().SetLocalPosition(local_pos);
    transform().SetRotation(Quaternion::LookRotation(Vector3::down(), bodyForward));
    pos = transform().position();
    RaycastHit hit;
    if (!Physics::Raycast(engine(), pos + Vector3::up() * kRayLift, Vector3::down(), hit, kRayLength, kGroundMask)) return;
    transform().SetRotation(Quaternion::LookRotation(-hit.normal, bodyForward));
    pos.y = hit.point.y + distanceFromCollider;
    transform().SetPosition(pos);
}

Routine TrafficBlobShadow::CastAfterStop()
{
    co_await WaitForSeconds{kSettleSeconds};
    CastToGround();
}

void TrafficBlobShadow::Update()
{
    const Rigidbody* body = mRigidbody.get();
    if (!body) return;
    const bool kinematic = body->isKinematic();
    if (updateEveryFrame) {
        CastToGround();
    } else if (kinematic && !lastStateKinematic) {
        StartRoutine(CastAfterStop());
    } else if (!kinematic) {
        CastToGround();
    }
    // Stored last, so the switch to kinematic is seen in one frame only.
    lastStateKinematic = kinematic;
}
