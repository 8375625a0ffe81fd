/*
 * Switches a list of objects on when the player's car enters the trigger and off when it leaves.
 * Entries are not counted, so the latest event decides.
 */
#include "tutorial/missions/TriggerHighlights.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"

namespace ZUNO::FTUE {

void TriggerHighlights::Start()
{
    gameObject().SetLayer(ActionPhaseLogic::detectPlayerLayer);
    SetHighlights(false);
}

void TriggerHighlights::OnTriggerEnter(Collider& other)
{
    if (IsPlayer(other)) SetHighlights(true);
}

void TriggerHighlights::OnTriggerExit(Collider& other)
{
    if (IsPlayer(other)) SetHighlights(false);
}

bool TriggerHighlights::IsPlayer(const Collider& other) const
{
    // Both layer and component must match; another collider on the player's layer changes nothing.
    return other.gameObject().layer() == playerLayer && other.GetComponent<PlayerTrigger>() != nullptr;
}

void TriggerHighlights::SetHighlights(bool active)
{
    // Empty entries in the list are skipped.
    for (const Ref<GameObject>& highlight : highlights)
        if (highlight) highlight->SetActive(active);
}

}  // namespace ZUNO::FTUE
