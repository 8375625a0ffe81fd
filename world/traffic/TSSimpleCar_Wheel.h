// The visual of one wheel of a simple car: it sits where its wheel collider's suspension puts it, spins with
// the collider, leaves a skid mark where the tyre slides, and pushes the body with the anti-roll force its bar
// gives it. A super simple car has no wheel colliders in use, so the component switches itself off there.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math.h"

class Rigidbody;
class Transform;
class TSSimpleCar;
class WheelCollider;

class TSSimpleCar_Wheel : public Component {
public:
    WheelCollider* CorrespondingCollider = nullptr;
    std::string SlipPrefab;   // template made at the contact while the tyre slides; none when empty
    float RotationValue = 0.0f;   // degrees
    Vector3 pos1;
    Vector3 up;
    float suspensionTravel = 0.0f;
    float radius = 0.0f;
    Transform* wheelTransform = nullptr;
    TSSimpleCar* simpleCarScript = nullptr;
    Transform* myTransform = nullptr;
    Transform* myParentTransform = nullptr;
    Rigidbody* myBody = nullptr;
    std::string wheelPosition;

    static constexpr float kSkidSlip = 2.0f;

    float compression() const { return _compression; }
    float AntiRollBarForce() const { return _antiRollBarForce; }
    void SetAntiRollBarForce(float value) { _antiRollBarForce = value; }
    const std::string& WheelPosition() const { return wheelPosition; }

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    float _compression = 0.0f;
    float _antiRollBarForce = 0.0f;

    bool SuperSimple() const;
};
