/*
 * Hides its own mesh at Start and moves to the player-detection layer, then answers trigger
 * entries by respawning the car that entered. SafePoint picks the destination from the driver's
 * current zone.
 */
#include "actionphase/driving/LifeGuard.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"
#include "vehicle/input/ZAV_CarInput.h"

void LifeGuard::Start()
{
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
    gameObject().SetLayer(ActionPhaseLogic::detectPlayerLayer);
}

void LifeGuard::OnTriggerEnter(Collider& other)
{
    ZAV_CarInput* car = other.GetComponentInParent<ZAV_CarInput>();
    // Both are needed: a car input on the collider or a parent, and the marker on the collider
    // itself.
    if (!car || !other.GetComponent<PlayerTrigger>()) return;
    // A safe point left unassigned means no respawn for that entry.
    if (const GameObject* point = SafePoint()) car->RespawnAtPoint(point->transform().position(), point->transform().rotation());
    // Looked up once and kept while the reference holds; it is taken from the driver's current
    // car, not from the collider.
    if (carRigidbodyRef) return;
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    const ZAV_CarInput* driven = driver ? driver->currentCarInput.get() : nullptr;
    if (driven) carRigidbodyRef = driven->GetComponent<Rigidbody>();
}

const GameObject* LifeGuard::SafePoint() const
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    switch (driver ? driver->currentZone : Zone::None) {
    case Zone::Airport: return airportPoint.get();
    case Zone::Forest: return forestPoint.get();
    default: return cityPoint.get();
    }
}
