/*
 * Polls the pause flag each physics step and acts only when it differs from m_pausedState, so the
 * velocities are saved once per pause and given back once.
 */
#include "vehicle/physics/RigidbodyPause.h"

#include "vehicle/physics/VehicleController.h"

namespace Tarmic {

void RigidbodyPause::OnEnable()
{
    m_rigidbody = GetComponent<Rigidbody>();
    m_vehicle = GetComponent<VehicleController>();
}

void RigidbodyPause::FixedUpdate()
{
    if (!m_rigidbody) return;
    if (pause && !m_pausedState) {
        // Read before the body turns kinematic, while it still has its own motion.
        m_velocity = m_rigidbody->velocity();
        m_angularVelocity = m_rigidbody->angularVelocity();
        m_pausedState = true;
        m_rigidbody->SetIsKinematic(true);
        return;
    }
    if (!pause && m_pausedState) {
        m_rigidbody->SetIsKinematic(false);
        // The body must be dynamic again before it can take these. VelocityChange ignores mass, so
        // the saved velocities go back unscaled.
        m_rigidbody->AddForce(m_velocity, ForceMode::VelocityChange);
        m_rigidbody->AddTorque(m_angularVelocity, ForceMode::VelocityChange);
        m_pausedState = false;
    }
}

}   // namespace Tarmic
