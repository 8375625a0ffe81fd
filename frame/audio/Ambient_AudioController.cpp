/*
 * Plays random ambience clips for one zone at a time. PlayAmbient switches the zone and starts a
 * first clip, then Update compares game time with the clip's start and length to pick the next.
 * The timers and soundEnabled are shared by all of these steps.
 */
#include "frame/audio/Ambient_AudioController.h"

#include "platform/engine.h"

float Ambient_AudioController::Now() const
{
    return static_cast<float>(engine().time().time());
}

void Ambient_AudioController::Update()
{
    // A length of 0 means that no clip is being timed, as after ResetTimers.
    if (!soundEnabled || paused || !(clipTimeLength > 0.0f)) return;
    if (Now() - startClipTime > clipTimeLength + fadeTime) SelectNewRandomTrack();
}

void Ambient_AudioController::OnDisable()
{
    StopAmbient();
}

void Ambient_AudioController::PlayAmbient(AMBIENT_ZONE ambientZone)
{
    // Asking again for the current zone must not cut off its running clip.
    if (ambientZone == currentAmbientZone) return;
    soundEnabled = false;
    StopAllTracks();
    ResetTimers();
    currentAmbientZone = ambientZone;
    if (ambientZone == AMBIENT_ZONE::none) return;
    soundEnabled = true;
    SelectNewRandomTrack();
}

void Ambient_AudioController::StopAmbient()
{
    soundEnabled = false;
    StopAllTracks();
    ResetTimers();
}

void Ambient_AudioController::PauseAmbient(bool pause)
{
    if (pause == paused) return;
    paused = pause;
    // Resuming shifts the start by the length of the pause: started at 10, paused at 14 and
    // resumed at 20 gives a start of 16, so 4 s still count as played.
    if (pause) pauseClipTime = Now();
    else startClipTime += Now() - pauseClipTime;
    PauseAllTracks(pause);
}

void Ambient_AudioController::ResetTimers()
{
    startClipTime = 0.0f;
    clipTimeLength = 0.0f;
    pauseClipTime = 0.0f;
}

void Ambient_AudioController::SelectNewRandomTrack()
{
    for (const Ambient_Data& entry : ambientZoneArray) {
        if (entry.ambient_Zone != currentAmbientZone) continue;
        if (entry.clips.empty()) return;
        selectedClip = entry.clips[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(entry.clips.size())))];
        if (!selectedClip) return;
        clipTimeLength = selectedClip->length();
        startClipTime = Now();
        PlayAudioClip(selectedClip);
        return;
    }
}
