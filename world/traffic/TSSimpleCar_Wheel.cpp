/*
 * Copies a wheel collider's state onto the visible wheel each frame: the height from its
 * suspension, then steer angle and spin, then a skid object where the tyre slides. Awake looks up
 * the body, the controller and the collider's sizes once, and the later calls rely on them.
 * FixedUpdate pushes the body with the anti-roll force last set through SetAntiRollBarForce.
 */
#include "world/traffic/TSSimpleCar_Wheel.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/renderer.h"
#include "platform/transform.h"
#include "platform/wheel_collider.h"
#include "world/traffic/TSSimpleCar.h"

// Expects a fixed hierarchy: the body on the grandparent and TSSimpleCar on the root. Travel and
// radius are copied once, so later changes to the collider aren't picked up.
void TSSimpleCar_Wheel::Awake()
{
    myTransform = &transform();
    myParentTransform = myTransform->parent();
    Transform* grandParent = myParentTransform ? myParentTransform->parent() : nullptr;
    myBody = grandParent ? grandParent->gameObject().GetComponent<Rigidbody>() : nullptr;
    simpleCarScript = myTransform->root().gameObject().GetComponent<TSSimpleCar>();
    if (CorrespondingCollider) {
        wheelTransform = &CorrespondingCollider->transform();
        suspensionTravel = CorrespondingCollider->suspensionDistance;
        radius = CorrespondingCollider->radius;
    }
    if (SuperSimple()) {
        SetEnabled(false);
        return;
    }
    Renderer* visual = gameObject().GetComponentInChildren<Renderer>(true);
    Collider* visualCollider = visual ? visual->gameObject().GetComponent<Collider>() : nullptr;
    if (visualCollider) visualCollider->SetEnabled(false);
}

bool TSSimpleCar_Wheel::SuperSimple() const { return simpleCarScript && simpleCarScript->superSimplePhysics; }

void TSSimpleCar_Wheel::Update()
{
    if (!CorrespondingCollider || !wheelTransform) return;
    if (SuperSimple()) {
        CorrespondingCollider->SetEnabled(false);
        SetEnabled(false);
        return;
    }
    pos1 = wheelTransform->position();
    up = wheelTransform->up();
    WheelHit hit;
    const bool grounded = CorrespondingCollider->GetGroundHit(hit);
    if (grounded && suspensionTravel > 0.0f) {
        // With a radius of 0.3, a travel of 0.2 and the ground 0.4 below the collider's position
        // this gives 1 - 0.1 / 0.2 = 0.5, which places the wheel 0.1 down.
        _compression = 1.0f - (Vector3::Dot(up, pos1 - hit.point) - radius) / suspensionTravel;
    } else {
        _compression = suspensionTravel;
    }
    myTransform->SetLocalPosition({0.0f, (_compression - 1.0f) * suspensionTravel, 0.0f});
    myTransform->SetRotation(wheelTransform->rotation() *
                             Quaternion::Euler(RotationValue, CorrespondingCollider->steerAngle, 0.0f));
    // One turn per minute is 6 degrees per second, so 60 rpm adds 360 degrees in a second.
    RotationValue += CorrespondingCollider->rpm() * 6.0f * engine().time().deltaTime();
    if (!grounded || std::fabs(hit.sidewaysSlip) <= kSkidSlip || SlipPrefab.empty()) return;
    InstantiateParams params;
    params.position = hit.point;
    params.rotation = Quaternion::identity();
    engine().Instantiate(SlipPrefab, params);
}

void TSSimpleCar_Wheel::FixedUpdate()
{
    if (SuperSimple()) return;
    if (myBody && myParentTransform) {
        myBody->AddForceAtPosition(myParentTransform->up() * _antiRollBarForce, myParentTransform->position());
    }
}
