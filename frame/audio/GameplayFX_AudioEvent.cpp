/*
 * Plays a scene object's gameplay sound either through the shared controller, at the object's
 * position, or on the object's own audio source.
 */
#include "frame/audio/GameplayFX_AudioEvent.h"

#include "frame/audio/GameplayFX_AudioController.h"
#include "frame/audio/ManagerAudio.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "platform/transform.h"

void GameplayFX_AudioEvent::ReproduceGameplayFXSoundEffect()
{
    ManagerAudio* manager = ZAVAudioProxy::Manager();
    GameplayFX_AudioController* controller = manager ? manager->gameplayFX_AudioControllerManager.get() : nullptr;
    if (!controller) return;
    AudioSource* own = optional3DAudioSource.get();
    if (!own) {
        controller->PlayGameplayFXSoundEffect(gameplayFXSoundType, transform().position());
        return;
    }
    // On this path the controller only supplies the clip, so the entry's One_At_A_Time setting is
    // not consulted.
    own->SetClip(controller->GetClipFXSoundEffect(gameplayFXSoundType));
    own->Play();
}
