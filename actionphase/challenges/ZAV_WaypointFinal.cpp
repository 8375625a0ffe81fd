/*
 * Ends whichever challenge is running when the player enters, then hides the finish.
 */
#include "actionphase/challenges/ZAV_WaypointFinal.h"

#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/challenges/ChallengeTriggerVolume.h"
#include "platform/game_object.h"

void ZAV_WaypointFinal::Start()
{
    playerLayer = ChallengeTriggerVolume::SetUp(*this);
}

void ZAV_WaypointFinal::ToggleWayPointFinal(bool state)
{
    // Without a parent object there is nothing to switch and the call has no effect.
    if (Transform* parent = transform().parent()) parent->gameObject().SetActive(state);
}

void ZAV_WaypointFinal::OnTriggerEnter(Collider& other)
{
    if (ChallengeTriggerVolume::IsPlayer(other, playerLayer)) EnterCallback();
}

void ZAV_WaypointFinal::EnterCallback()
{
    // The call goes through the base class, so one finish serves both kinds of course. The finish
    // is hidden even when no run exists.
    if (ChallengeInGameManager* run = ChallengeInGameManager::instance()) run->EndChallenge();
    ToggleWayPointFinal(false);
}
