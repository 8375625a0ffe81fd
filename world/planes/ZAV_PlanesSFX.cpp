/*
 * Chooses an engine sound by manoeuvre and bends it with speed. Repeated calls with the same
 * manoeuvre only adjust volume and pitch, while a new manoeuvre looks up its entry, swaps the clip
 * on the engine sources and restarts them. The current entry is remembered by pointer into
 * SoundData, so that list must not grow, shrink or be reordered once a sound has been chosen. The
 * touchdown sound uses a separate source and leaves the engine untouched.
 */
#include "world/planes/ZAV_PlanesSFX.h"

#include <algorithm>

#include "platform/engine.h"

void ZAV_PlanesSFX::ReproduceAudio(float speedRatio, planeManoeuvre manoeuvre)
{
    // The clip is not restarted here, so calling this every step keeps the sound continuous.
    // Before the first sound is chosen, a request for none also lands here and does nothing.
    if (manoeuvre == previousManoeuvre) {
        if (currentPlaneSound) AjustAudioPlaying(*currentPlaneSound, speedRatio);
        return;
    }
    const auto entry = std::find_if(SoundData.begin(), SoundData.end(),
                                    [manoeuvre](const Plane_SoundData& data) { return data.manoeuvre == manoeuvre; });
    // A manoeuvre without an entry leaves the previous sound playing at its last volume and pitch,
    // and previousManoeuvre stays as it was.
    if (entry == SoundData.end() || &*entry == currentPlaneSound) return;
    currentPlaneSound = &*entry;
    PlayAudio(*entry, speedRatio);
    previousManoeuvre = manoeuvre;
}

void ZAV_PlanesSFX::PlayAudio(const Plane_SoundData& data, float speedRatio)
{
    for (const Ref<AudioSource>& source : EngineAudioSource) {
        if (!source) continue;
        source->SetClip(data.clip);
        AjustAudioPlaying(data, speedRatio);
        source->Play();
    }
}

void ZAV_PlanesSFX::AjustAudioPlaying(const Plane_SoundData& data, float speedRatio)
{
    // Clamping keeps a ratio outside 0 to 1 from pushing the sound past its limits. With the
    // default ranges a ratio of 0.5 gives volume 0.1 + 0.5 * 0.9 = 0.55 and pitch 1 + 0.5 * 1.5 =
    // 1.75.
    const float r = std::clamp(speedRatio, 0.0f, 1.0f);
    for (const Ref<AudioSource>& source : EngineAudioSource) {
        if (!source) continue;
        source->loop = data.loop;
        source->SetVolume(data.minVolume + r * (data.maxVolume - data.minVolume));
        source->SetPitch(data.minPitch + r * (data.maxPitch - data.minPitch));
    }
}

void ZAV_PlanesSFX::ReproduceWheelsLandingSFX(float totalTime)
{
    AudioSource* source = ExtraAudioSource.get();
    if (!source) return;
    source->SetVolume(wheelsTouchingGround.maxVolume);
    source->SetPitch(wheelsTouchingGround.minPitch);
    source->SetClip(wheelsTouchingGround.clip);
    source->Play();
    // The end is set on the audio clock, not the frame clock, so the sound is cut totalTime
    // seconds from now even if the clip is longer.
    source->SetScheduledEndTime(engine().time().dspTime() + totalTime);
}
