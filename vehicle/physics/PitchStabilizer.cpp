/*
 * Corrects the spin of a rising, airborne car once per physics step. The angular velocity is taken
 * into the car's own axes, where x is pitch, y yaw and z roll, adjusted there and turned back. Yaw
 * passes through unchanged, and a grounded wheel or a falling body leaves the spin alone.
 */
#include "vehicle/physics/PitchStabilizer.h"

#include "platform/physics.h"
#include "platform/transform.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

namespace Tarmic {

void PitchStabilizer::Start()
{
    controller = GetComponent<ZAV_VehicleControllerCustom>();
    m_rigidbody = GetComponent<Rigidbody>();
}

void PitchStabilizer::FixedUpdate()
{
    if (!controller || !m_rigidbody) return;
    if (AnyWheelGrounded() || m_rigidbody->velocity().y <= 0.0f) return;
    const Transform& body = transform();
    const Vector3 local = body.InverseTransformDirection(m_rigidbody->angularVelocity());
    m_rigidbody->SetAngularVelocity(body.TransformDirection(Stabilised(local)));
}

bool PitchStabilizer::AnyWheelGrounded() const
{
    for (const VehicleController::WheelData& wheel : controller->wheelData()) {
        if (wheel.grounded) return true;
    }
    return false;
}

Vector3 PitchStabilizer::Stabilised(Vector3 omega) const
{
    const Transform& body = transform();
    // The pitch rate is replaced, not added to, so repeated steps cannot build up a forward flip.
    if (omega.x < 0.0f || Vector3::Dot(body.forward(), Vector3::up()) > 0.0f) omega.x = kNoseDownRate;
    const float roll = Vector3::Dot(body.right(), Vector3::up());
    if (Mathf::Abs(roll) > kLevelRoll) {
        // Positive spin about forward lifts the right side, so a raised right side gets a negative
        // step: 0.1 becomes 0.07, and -0.24 would become -0.27 but stops at -0.25.
        omega.z = Mathf::Clamp(omega.z + (roll >= 0.0f ? -kRollStep : kRollStep), -kMaxRollRate, kMaxRollRate);
    } else {
        omega.z *= kLevelRollDamping;
    }
    return omega;
}

}   // namespace Tarmic
