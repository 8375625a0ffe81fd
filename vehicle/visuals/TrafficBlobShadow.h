// The blob shadow of a traffic or parked car: kept at a fixed local spot under the body and laid onto the
// ground below it (layer 17). A body on rails (kinematic) needs no re-laying except once, 1 s after it stops
// being pushed; a body that physics moves is re-laid every frame.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

class Rigidbody;
class ZAV_CrashableObject;
class ZAVInputGetTrafficAILow;

class TrafficBlobShadow : public Component {
public:
    static constexpr std::uint32_t kGroundMask = 0x20000;   // layer 17
    static constexpr float kLocalHeight = 0.25f;
    static constexpr float kRayLift = 3.0f;
    static constexpr float kRayLength = 10.0f;

    Ref<Rigidbody> mRigidbody;
    Ref<ZAV_CrashableObject> crashableObject;
    Ref<ZAVInputGetTrafficAILow> trafficIA;
    float distanceFromCollider = 0.01f;
    Vector3 local_pos;
    Vector3 pos;
    bool lastStateKinematic = false;
    bool localPosSaved = false;
    bool updateEveryFrame = false;

    void Respawn();
    void UpdateEveryFrame(bool state) { updateEveryFrame = state; }
    void OnKinematicStateChanged(bool kinematicState);
    void ForceUpdatePos();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SaveLocalPosition();
    void CastToGround();
    Routine CastAfterStop();
};
