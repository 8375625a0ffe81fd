/*
 * Passes a player's entry on to the trial run and to the checkpoint memory, then hides the
 * checkpoint and plays its sound.
 */
#include "actionphase/challenges/ZAV_WaypointElement.h"

#include "actionphase/challenges/ChallengeTriggerVolume.h"
#include "actionphase/challenges/TrialInGameManager.h"
#include "actionphase/challenges/ZAV_WayPointManager.h"
#include "frame/audio/GameplayFX_AudioEvent.h"
#include "platform/game_object.h"

void ZAV_WaypointElement::Start()
{
    playerLayer = ChallengeTriggerVolume::SetUp(*this);
    // By default the car returns to the checkpoint's own pose.
    if (!targetPosition) targetPosition = gameObject();
    if (!audio_fx) audio_fx = GetComponent<GameplayFX_AudioEvent>();
}

void ZAV_WaypointElement::ToggleWaypoint(bool state)
{
    // The parent is switched, not this object; a checkpoint without a parent is left unchanged.
    if (Transform* parent = transform().parent()) parent->gameObject().SetActive(state);
}

void ZAV_WaypointElement::OnTriggerEnter(Collider& other)
{
    if (!ChallengeTriggerVolume::IsPlayer(other, playerLayer)) return;
    // The cast fails for other challenge kinds, and then only the return pose is stored.
    if (auto* trial = dynamic_cast<TrialInGameManager*>(ChallengeInGameManager::instance())) trial->WayPointTriggered();
    if (ZAV_WayPointManager* manager = ZAV_WayPointManager::instance()) manager->SetLastCheckPoint(*this);
    ToggleWaypoint(false);
    if (GameplayFX_AudioEvent* sound = audio_fx.get()) sound->ReproduceGameplayFXSoundEffect();
}
