/*
 * Plays the component's own sound id on the player effects controller, found through the audio
 * proxy on each call; a missing manager or controller makes it do nothing.
 */
#include "frame/audio/PlayerFX_AudioEvent.h"

#include "frame/audio/ManagerAudio.h"
#include "frame/audio/PlayerFX_AudioController.h"
#include "frame/audio/ZAVAudioProxy.h"

void PlayerFX_AudioEvent::ReproducePlayerFXSoundEffect()
{
    ManagerAudio* manager = ZAVAudioProxy::Manager();
    if (PlayerFX_AudioController* controller = manager ? manager->playerFX_AudioControllerManager.get() : nullptr)
        controller->PlayPlayerSoundEffect(gameplayFXSoundType);
}
