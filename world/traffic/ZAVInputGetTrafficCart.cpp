/*
 * Moves towed carts by one of two means: by physics on their hinges, or by gliding to a marker.
 * The public calls walk the chain through nextCart, so a call on the first cart reaches the whole
 * train, and each cart keeps its own mode, smoothing velocity and clock. SetMode switches a cart
 * over, after which BasicPhysicsUpdate drives the glide and UpdatePrecisionPhysics the wheel
 * visuals. A pose reset puts a cart back on its marker when it is enabled, disabled, or its
 * vehicle returns.
 */
#include "world/traffic/ZAVInputGetTrafficCart.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_hinge_joint.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"
#include "platform/wheel_collider.h"
#include "world/traffic/TSTrafficAI.h"

void ZAVInputGetTrafficCart::Awake()
{
    if (!myOwnRigid) myOwnRigid = GetComponent<Rigidbody>();
    if (!myJoint) myJoint = GetComponent<HingeJoint>();
    car = GetComponentInParent<TSTrafficAI>();
    // Subscribed from here until OnDestroy, so switching the component off does not drop the
    // handler.
    TSTrafficAI::TrafficCarEnabled().Add(this, &ZAVInputGetTrafficCart::OnCarEnabled);
}

void ZAVInputGetTrafficCart::OnDestroy()
{
    TSTrafficAI::TrafficCarEnabled().Remove(this, &ZAVInputGetTrafficCart::OnCarEnabled);
}

void ZAVInputGetTrafficCart::OnCarEnabled(TSTrafficAI* enabled)
{
    // The event is shared by all vehicles, so other cars are filtered out. The null test also
    // stops a cart that found no car from matching a null argument.
    if (enabled && enabled == car) ResetPose(true);
}

void ZAVInputGetTrafficCart::OnEnable() { ResetPose(true); }

void ZAVInputGetTrafficCart::OnDisable() { ResetPose(false); }

void ZAVInputGetTrafficCart::ResetPose(bool active)
{
    if (myOwnRigid && !myOwnRigid->isKinematic()) {
        myOwnRigid->SetVelocity(Vector3::zero());
        myOwnRigid->SetAngularVelocity(Vector3::zero());
    }
    if (TargetPosition) transform().SetPositionAndRotation(TargetPosition->position(), TargetPosition->rotation());
    if (active && hasCOM && myOwnRigid) myOwnRigid->SetCenterOfMass(COM);
    smoothDampVelocity = Vector3::zero();
    lastTimeRef = engine().time().time();
}

void ZAVInputGetTrafficCart::ChangeToBasicPhysics()
{
    // The chain must end in null: a nextCart pointing back to an earlier cart would keep this loop
    // running forever.
    for (ZAVInputGetTrafficCart* cart = this; cart; cart = cart->nextCart) cart->SetMode(true);
}

void ZAVInputGetTrafficCart::ChangeToPrecisionPhysics()
{
    for (ZAVInputGetTrafficCart* cart = this; cart; cart = cart->nextCart) cart->SetMode(false);
}

// The hinge lets go before the body turns kinematic, and holds again only once the body is dynamic.
void ZAVInputGetTrafficCart::SetMode(bool basic)
{
    if (basic) {
        if (myJoint) myJoint->SetConnectedBody(nullptr);
        if (myOwnRigid) myOwnRigid->SetIsKinematic(true);
        smoothDampVelocity = Vector3::zero();
        // Restarts the glide clock. After 30 seconds on wheels, the first glide step would
        // otherwise see a dt of 30.
        lastTimeRef = engine().time().time();
    } else {
        if (myOwnRigid) myOwnRigid->SetIsKinematic(false);
        if (myJoint) myJoint->SetConnectedBody(connectedRigid);
    }
    basicPhysics = basic;
}

void ZAVInputGetTrafficCart::BasicPhysicsUpdate(Vector3 targetPoint, float basicAceleration,
                                                float basicPhysicsTurningSpeed)
{
    (void)targetPoint;   // each cart follows its own marker
    for (ZAVInputGetTrafficCart* cart = this; cart; cart = cart->nextCart) {
        cart->GlideStep(basicAceleration, basicPhysicsTurningSpeed);
    }
}

void ZAVInputGetTrafficCart::GlideStep(float basicAceleration, float basicPhysicsTurningSpeed)
{
    const double now = engine().time().time();
    // Time since this cart's own last step, not the frame time. Subtracting as doubles before
    // narrowing keeps small steps exact late in a long session.
    const float dt = static_cast<float>(now - lastTimeRef);
    lastTimeRef = now;
    if (myOwnRigid) myOwnRigid->SetIsKinematic(true);
    if (!TargetPosition) return;
    Transform& pose = transform();
    const Vector3 position = Vector3::SmoothDamp(pose.position(), TargetPosition->position(), smoothDampVelocity, dt,
                                                 engine().time().deltaTime(), basicAceleration);
    Quaternion rotation = pose.rotation();
    if (LookAtPoint) {
        const Vector3 ahead = LookAtPoint->position() - position;
        // Closer than about 0.00001 units there is no usable direction, so the old rotation stays.
        if (ahead.sqrMagnitude() > 1e-10f) {
            // With dt 0.02 and turning speed 5, this covers a tenth of the remaining turn.
            rotation = Quaternion::Lerp(rotation, Quaternion::LookRotation(ahead), dt * basicPhysicsTurningSpeed);
        }
    }
    pose.SetPositionAndRotation(position, rotation);
}

void ZAVInputGetTrafficCart::UpdatePrecisionPhysics()
{
    for (ZAVInputGetTrafficCart* cart = this; cart; cart = cart->nextCart) {
        // Skips just this cart, since later ones may be in the other mode; going on would make a
        // gliding body dynamic.
        if (cart->basicPhysics) continue;
        if (cart->myOwnRigid) cart->myOwnRigid->SetIsKinematic(false);
        cart->PlaceWheelVisuals();
    }
}

void ZAVInputGetTrafficCart::PlaceWheelVisuals()
{
    for (const CartWheelData& data : cartWheel) {
        if (!data.wheelCollider || !data.wheel) continue;
        data.wheelCollider->GetWorldPose(wheelPosition, wheelRotation);
        data.wheel->transform().SetPositionAndRotation(wheelPosition, wheelRotation);
    }
}
