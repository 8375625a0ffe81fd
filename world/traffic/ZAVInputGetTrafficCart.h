// A towed cart behind a traffic vehicle (an airport tug's luggage train), one link of a chain. While the
// vehicle drives on its wheels the cart hangs on its hinge and rolls behind it; while the vehicle glides far
// from the player the hinge is released and the cart glides after its marker on the vehicle in front.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class GameObject;
class HingeJoint;
class Rigidbody;
class TSTrafficAI;
class Transform;
class WheelCollider;

class ZAVInputGetTrafficCart : public Component {
public:
    struct CartWheelData {
        WheelCollider* wheelCollider = nullptr;
        GameObject* wheel = nullptr;   // the visual
    };

    Rigidbody* myOwnRigid = nullptr;
    Vector3 COM;                  // centre of mass, in the cart's space
    bool hasCOM = false;
    Rigidbody* connectedRigid = nullptr;   // the body the hinge holds on to
    HingeJoint* myJoint = nullptr;
    Transform* TargetPosition = nullptr;   // where the cart hangs, a marker on the vehicle in front
    Transform* LookAtPoint = nullptr;
    bool basicPhysics = true;
    ZAVInputGetTrafficCart* nextCart = nullptr;
    std::vector<CartWheelData> cartWheel;
    Vector3 smoothDampVelocity;
    double lastTimeRef = 0.0;
    Vector3 wheelPosition;
    Quaternion wheelRotation;

    // These four act on this cart and every cart after it.
    void ChangeToBasicPhysics();
    void ChangeToPrecisionPhysics();
    void BasicPhysicsUpdate(Vector3 targetPoint, float basicAceleration, float basicPhysicsTurningSpeed);
    void UpdatePrecisionPhysics();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    TSTrafficAI* car = nullptr;   // the driver of the train's vehicle

    // The spawner puts a returning vehicle's bodies back on its root; the carts go back behind it.
    void OnCarEnabled(TSTrafficAI* enabled);
    void ResetPose(bool active);
    void SetMode(bool basic);
    void GlideStep(float basicAceleration, float basicPhysicsTurningSpeed);
    void PlaceWheelVisuals();
};
