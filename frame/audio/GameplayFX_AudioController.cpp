/*
 * Finds a gameplay sound's table entry by type and plays one of its clips at a world position, or
 * hands the clip to a caller with its own audio source. Both paths draw a new random clip on each
 * call.
 */
#include "frame/audio/GameplayFX_AudioController.h"

#include "frame/audio/ManagerAudio.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "platform/engine.h"

void GameplayFX_AudioController::Start()
{
    if (ManagerAudio* manager = ZAVAudioProxy::Manager()) manager->UnMuteAllGameplayFx();
}

const GameplayFX_SOUND* GameplayFX_AudioController::Entry(GAMEPLAY_FX_SOUND_TYPE type) const
{
    // The first entry of a type wins; a later duplicate is never reached.
    for (const GameplayFX_SOUND& entry : soundsArray) {
        if (entry.sound_Type == type) return &entry;
    }
    return nullptr;
}

void GameplayFX_AudioController::PlayGameplayFXSoundEffect(GAMEPLAY_FX_SOUND_TYPE GameplayFXSound, Vector3 positionToPlay)
{
    const GameplayFX_SOUND* entry = Entry(GameplayFXSound);
    if (!entry) return;
    const AudioClipPtr clip = entry->clip(engine().random());
    // The entry, not the caller, decides whether its sound goes through the exclusive path.
    if (entry->One_At_A_Time) PlayAudioClip_Exclusive(clip, positionToPlay, false);
    else PlayAudioClip(clip, positionToPlay, false);
}

AudioClipPtr GameplayFX_AudioController::GetClipFXSoundEffect(GAMEPLAY_FX_SOUND_TYPE GameplayFXSound)
{
    const GameplayFX_SOUND* entry = Entry(GameplayFXSound);
    return entry ? entry->clip(engine().random()) : nullptr;
}
