/*
 * Turns a press on the element into one play of uiSoundType; the stop method silences the whole
 * shared interface pool, not just this element's sound.
 */
#include "frame/audio/UI_AudioEvent.h"

#include "frame/audio/ManagerAudio.h"
#include "frame/audio/UI_AudioController.h"
#include "frame/audio/ZAVAudioProxy.h"

void UI_AudioEvent::OnPointerDown(PointerEventData&)
{
    if (UI_AudioController* controller = ZAVAudioProxy::UiSounds()) controller->PlayUISoundEffect(uiSoundType, false);
}

void UI_AudioEvent::StopAllUISoundEffects()
{
    if (UI_AudioController* controller = ZAVAudioProxy::UiSounds()) controller->StopAllTracks();
}
