/*
 * Forwards ambience events from scene objects to the audio manager's ambient controller, using the
 * zone set on the component. The controller is looked up on each call and not stored, so an event
 * without a manager or controller does nothing.
 */
#include "frame/audio/Ambient_AudioEvent.h"

#include "frame/audio/Ambient_AudioController.h"
#include "frame/audio/ManagerAudio.h"
#include "frame/audio/ZAVAudioProxy.h"

namespace {
Ambient_AudioController* AmbientController()
{
    ManagerAudio* manager = ZAVAudioProxy::Manager();
    return manager ? manager->ambient_AudioControllerManager.get() : nullptr;
}
}  // namespace

void Ambient_AudioEvent::PlayAmbient()
{
    if (Ambient_AudioController* controller = AmbientController()) controller->PlayAmbient(ambient);
}

void Ambient_AudioEvent::PauseUnpauseAmbient(bool pause)
{
    if (Ambient_AudioController* controller = AmbientController()) controller->PauseAmbient(pause);
}

void Ambient_AudioEvent::StopAmbient()
{
    if (Ambient_AudioController* controller = AmbientController()) controller->StopAmbient();
}
