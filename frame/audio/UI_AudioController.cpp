/*
 * Finds the clip of an interface sound id in soundsArray, then plays it on the inherited source
 * pool or stops it wherever it is set there.
 */
#include "frame/audio/UI_AudioController.h"

void UI_AudioController::PlayUISoundEffect(UI_SOUND_TYPE UISound, bool loop)
{
    for (const UI_SOUND& entry : soundsArray) {
        if (entry.sound_Type != UISound) continue;
        if (loop) PlayAudioClipLoop(entry.clip);
        else PlayAudioClip(entry.clip);
        return;
    }
}

void UI_AudioController::StopUISoundEffect(UI_SOUND_TYPE UISound)
{
    AudioClipPtr clip;
    for (const UI_SOUND& entry : soundsArray) {
        if (entry.sound_Type == UISound) clip = entry.clip;
    }
    // Without this test, an id that has no clip would match every source whose own clip is null
    // and stop it.
    if (!clip) return;
    for (const Ref<AudioSource>& source : AudioPlayers) {
        if (source && source->clip() == clip) source->Stop();
    }
}
