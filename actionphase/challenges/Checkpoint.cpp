/*
 * Puts the gate on the layer that detects the player and, when a collider with the player's marker
 * enters, reports the gate's `order` to the controller, if there is one.
 */
#include "actionphase/challenges/Checkpoint.h"

#include "actionphase/challenges/CheckpointController.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "platform/physics_collider.h"

void Checkpoint::Start()
{
    gameObject().SetLayer(ActionPhaseLogic::detectPlayerLayer);
}

void Checkpoint::OnTriggerEnter(Collider& other)
{
    if (!other.GetComponent<PlayerTrigger>()) return;
    if (CheckpointController* ring = controller.get()) ring->PassCheckpoint(order);
}
