/*
 * Both functions ask ZAVAudioProxy for the controller on each call and keep no pointer, so a
 * controller that changes between calls is picked up.
 */
#include "ui/widgets/UISound.h"

#include "frame/audio/ManagerAudio.h"
#include "frame/audio/UI_AudioController.h"
#include "frame/audio/ZAVAudioProxy.h"

namespace ZUNO::UI {

void PlayUISound(UI_SOUND_TYPE sound, bool loop)
{
    if (UI_AudioController* controller = ZAVAudioProxy::UiSounds()) controller->PlayUISoundEffect(sound, loop);
}

void StopUISound(UI_SOUND_TYPE sound)
{
    if (UI_AudioController* controller = ZAVAudioProxy::UiSounds()) controller->StopUISoundEffect(sound);
}

}  // namespace ZUNO::UI
