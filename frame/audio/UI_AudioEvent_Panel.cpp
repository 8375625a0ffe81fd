/*
 * Plays uiSoundType once per call; the stop method halts every source of the shared interface
 * pool, whoever started it, and without a controller both do nothing.
 */
#include "frame/audio/UI_AudioEvent_Panel.h"

#include "frame/audio/ManagerAudio.h"
#include "frame/audio/UI_AudioController.h"
#include "frame/audio/ZAVAudioProxy.h"

void UI_AudioEvent_Panel::ReproduceUISoundEffect()
{
    if (UI_AudioController* controller = ZAVAudioProxy::UiSounds()) controller->PlayUISoundEffect(uiSoundType, false);
}

void UI_AudioEvent_Panel::StopAllUISoundEffects()
{
    if (UI_AudioController* controller = ZAVAudioProxy::UiSounds()) controller->StopAllTracks();
}
