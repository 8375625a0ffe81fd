/*
 * Breaks the pane when a collider carrying a PlayerTrigger enters it, and mends it on
 * ReactivateGlass. Break swaps the two object lists, spawns a shard set at the pane and starts the
 * timer that clears it; hitted and the disabled collider then keep the pane from breaking again.
 * ReactivateGlass reverses the lists, the flag and the collider, but leaves the shards to their
 * timer.
 */
#include "world/props/ZAV_CrashableObject_Glass.h"

#include "actionphase/driving/PlayerTrigger.h"
#include "frame/audio/GameplayFX_AudioController.h"
#include "frame/audio/ManagerAudio.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "world/props/GlassTracker.h"

void ZAV_CrashableObject_Glass::ResetForNewRun()
{
    // From 0 the first break of a run picks set 1.
    lastGlass = 0;
    Hitted.Clear();
}

void ZAV_CrashableObject_Glass::Awake()
{
    playerLayer = engine().layers().NameToLayer("PlayerCollision");
    coll = GetComponent<Collider>();
}

void ZAV_CrashableObject_Glass::OnTriggerEnter(Collider& other)
{
    if (hitted || !other.GetComponent<PlayerTrigger>()) return;
    Break();
}

void ZAV_CrashableObject_Glass::Break()
{
    Hitted.Raise(this);
    SetAll(enableWhenHitted, true);
    SetAll(disableWhenHitted, false);
    // The index flips before it is used, so after a reset successive breaks take sets 1, 0, 1 and
    // so on.
    lastGlass = lastGlass == 0 ? 1 : 0;
    Ref<GlassTracker> shards = glassPieces[static_cast<std::size_t>(lastGlass)];
    if (shards) shards->Spawn(transform());
    // The routine holds its own reference to this set, so another pane's break changing lastGlass
    // does not redirect the timer.
    StartRoutine(DeactivateShardsLater(shards));
    hitted = true;
    ManagerAudio* audio = ZAVAudioProxy::Manager();
    // Without an audio manager or effects controller the pane breaks silently.
    if (GameplayFX_AudioController* effects = audio ? audio->gameplayFX_AudioControllerManager.get() : nullptr) {
        effects->PlayGameplayFXSoundEffect(SoundType, transform().position());
    }
    if (coll) coll->SetEnabled(false);
}

void ZAV_CrashableObject_Glass::ReactivateGlass()
{
    SetAll(enableWhenHitted, false);
    SetAll(disableWhenHitted, true);
    hitted = false;
    if (coll) coll->SetEnabled(true);
}

void ZAV_CrashableObject_Glass::SetAll(const std::vector<Ref<GameObject>>& objects, bool active)
{
    for (const Ref<GameObject>& object : objects) {
        if (object) object->SetActive(active);
    }
}

Routine ZAV_CrashableObject_Glass::DeactivateShardsLater(Ref<GlassTracker> shards)
{
    co_await WaitForSeconds{deactivationTime};
    if (shards) shards->Deactivate();
}
