// Spins its targets about an axis while active (an axis of zero length spins nothing).
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

class GameObject;

class ZAV_RotationVFX : public Component {
public:
    static constexpr float kMinimumAxisLength = 1e-5f;

    bool mustSpin = false;
    float rotationSpeed = 0.1f;
    std::vector<Ref<GameObject>> SpinTarget;   // their transforms spin
    Vector3 RotationAxis;

protected:
    void OnEnable() override { mustSpin = true; }
    void OnDisable() override { mustSpin = false; }
    void Update() override;
};
