/*
 * Forwards scene events to the music controller, which is looked up through the audio proxy's
 * manager on each call; while the manager or controller is missing, the call does nothing.
 */
#include "frame/audio/Music_AudioEvent.h"

#include "frame/audio/ManagerAudio.h"
#include "frame/audio/Music_AudioController.h"
#include "frame/audio/ZAVAudioProxy.h"

namespace {
Music_AudioController* MusicController()
{
    ManagerAudio* manager = ZAVAudioProxy::Manager();
    return manager ? manager->music_AudioControllerManager.get() : nullptr;
}
}  // namespace

void Music_AudioEvent::PlayMusic(MUSIC_ZONE zone)
{
    // Stored before the lookup, so a later ResumeMusic has the zone even if no controller exists
    // yet.
    music = zone;
    ResumeMusic();
}

void Music_AudioEvent::ResumeMusic()
{
    if (Music_AudioController* controller = MusicController()) controller->PlayMusic(music);
}

void Music_AudioEvent::PauseUnpauseMusic(bool pause)
{
    if (Music_AudioController* controller = MusicController()) controller->PauseMusic(pause);
}

void Music_AudioEvent::StopMusic()
{
    if (Music_AudioController* controller = MusicController()) controller->StopMusic();
}
