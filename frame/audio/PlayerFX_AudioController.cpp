/*
 * Plays the first table entry of the requested type once; an id without an entry stays silent.
 */
#include "frame/audio/PlayerFX_AudioController.h"

void PlayerFX_AudioController::PlayPlayerSoundEffect(PLAYER_SOUND_TYPE PlayerSound)
{
    for (const PLAYER_SOUND& entry : soundsArray) {
        if (entry.sound_Type != PlayerSound) continue;
        PlayAudioClip(entry.clip);
        return;
    }
}
