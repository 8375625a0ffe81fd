/*
 * Prepares a trigger volume and tests what enters it; the number SetUp returns is the
 * `playerLayer` that IsPlayer expects.
 */
#include "actionphase/challenges/ChallengeTriggerVolume.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/physics_collider.h"

namespace ChallengeTriggerVolume {

int SetUp(Component& volume)
{
    const int named = volume.engine().layers().NameToLayer("Player");
    volume.gameObject().SetLayer(ActionPhaseLogic::detectPlayerLayer);
    return named >= 0 ? named : 13;
}

bool IsPlayer(const Collider& other, int playerLayer)
{
    // The cheap layer comparison comes first and spares the component lookup for colliders on
    // other layers.
    return other.gameObject().layer() == playerLayer && other.GetComponent<PlayerTrigger>() != nullptr;
}

}  // namespace ChallengeTriggerVolume
