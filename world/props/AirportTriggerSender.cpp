/*
 * Filters collider events down to those of the player's car and reduces them to one enter and one
 * leave per volume. For a car with two trigger colliders the count runs 1, 2, 1, 0, and the zone
 * hears only of the first and the last step.
 */
#include "world/props/AirportTriggerSender.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "vehicle/physics/VehicleController.h"
#include "world/props/AirportTrigger.h"

void AirportTriggerSender::Start()
{
    // Overrides whatever layer the object was given in the scene, since layers decide which
    // colliders can raise the events below.
    gameObject().SetLayer(ActionPhaseLogic::detectPlayerLayer);
}

AirportTrigger* AirportTriggerSender::Zone() const
{
    return GetComponentInParent<AirportTrigger>();
}

void AirportTriggerSender::OnTriggerEnter(Collider& other)
{
    auto* controller = other.GetComponentInParent<Tarmic::VehicleController>();
    // The marker must sit on the collider's own object, while the controller may be on any of its
    // parents; other parts of the car are not counted.
    if (!controller || !other.GetComponent<PlayerTrigger>()) return;
    currentVehicle = controller;
    if (numColliderInside == 0) {
        if (AirportTrigger* zone = Zone()) zone->AddTrigger(controller);
    }
    ++numColliderInside;
}

void AirportTriggerSender::OnTriggerExit(Collider& other)
{
    auto* controller = other.GetComponentInParent<Tarmic::VehicleController>();
    // Must apply the same tests as the entry, or the count would drift and the zone would be
    // released too early or not at all.
    if (!controller || controller != currentVehicle.get() || !other.GetComponent<PlayerTrigger>()) return;
    --numColliderInside;
    if (numColliderInside != 0) return;
    if (AirportTrigger* zone = Zone()) zone->RemoveTrigger();
    // Forgotten only when the count reaches zero, because the car's remaining colliders still need
    // it to match on their way out.
    currentVehicle = nullptr;
}
