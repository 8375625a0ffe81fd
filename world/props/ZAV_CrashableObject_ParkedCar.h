// A parked car as a crashable: on its release it drops onto its wheels with gravity and wheel physics, a hit
// bounces it on by a share of the hit's impulse, and its visual wheels follow their colliders while it rolls.
// Frozen or put back, the wheel physics go off again.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "world/props/ZAV_CrashableObject.h"
#include "world/traffic/ZAVInputGetTrafficAILow.h"

class TrafficBlobShadow;

class ZAV_CrashableObject_ParkedCar : public ZAV_CrashableObject {
public:
    using ZavrentiSimplePhysicsCarWheel = ZAVInputGetTrafficAILow::ZavrentiSimplePhysicsCarWheel;

    std::vector<ZavrentiSimplePhysicsCarWheel> wheels;
    bool activatePhysicWheels = false;
    float Re_BounceFactor = 0.25f;
    Ref<TrafficBlobShadow> blobShadow;
    Vector3 position;   // scratch pose of a wheel
    Quaternion rotation = Quaternion::identity();
    Vector3 eulerRotation;

    void TriggerEnterBehaviour(Collider& other) override;
    void CollisionEnterBehaviour(const Collision& collision) override;
    void StopRigidbodyAfterHit_Logic() override;
    void RepositionObject() override;
    void DespawnPropElement() override;
    void SetPhysicWheels(bool state);

protected:
    void Update() override;
};
