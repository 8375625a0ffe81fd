// The temporary ground piece of the safe spawn: a flat collider laid where the spawn ray found ground, its top
// flush with that ground, so the new car has something under it even while the world's own colliders are
// still arriving. It switches itself off once the car has stood on all four wheels and has moved upwards once.
#pragma once

#include "platform/component.h"
#include "platform/physics.h"

class ActionPhaseLogic;
class ZAV_CarInput;

class SecureSpawnCollider : public Component {
public:
    Ref<ActionPhaseLogic> actionPhaseLogic;
    Ref<Rigidbody> mRigidbody;
    bool condition_velocity = false;
    bool condition_grounded = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void OnNewCarInput(ZAV_CarInput* carInput);
};
