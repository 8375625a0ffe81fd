/*
 * Turns driving values into volume, pitch and clip for separate audio sources. Each Reproduce call
 * first returns if the car is muted or its source is missing, and otherwise sets up its own
 * source. The brake, skid and horn voices also have a quiet case that lowers the volume one step
 * per call through Fade. Fade does not stop a source, so these voices die away only while they
 * keep being fed.
 */
#include "world/traffic/TrafficCarAudioManager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/random.h"

namespace {
void PlayIfSilent(AudioSource& source)
{
    if (!source.isPlaying()) source.Play();
}

void SetClipIfOther(AudioSource& source, const AudioClipPtr& clip)
{
    if (source.clip() != clip) source.SetClip(clip);
}
}   // namespace

void TrafficCarAudioManager::MuteAll(bool mute)
{
    muted = mute;
    if (!mute) {
        if (hornAudioSource) hornAudioSource->SetVolume(1.0f);
        return;
    }
    // Muting only zeroes the volumes; the sources are not stopped.
    for (AudioSource* source : {motorAudioSource.get(), brakeAudioSource.get(), collisionAudioSource.get(),
                                wheelAudioSource.get(), hornAudioSource.get()}) {
        if (source) source->SetVolume(0.0f);
    }
}

void TrafficCarAudioManager::ReproduceMotorSound(float engineOutput)
{
    if (muted || !motorAudioSource) return;
    AudioSource& source = *motorAudioSource;
    const float t = std::clamp(engineOutput, 0.0f, 1.0f);
    source.loop = true;
    // With the default ranges an output of 0.5 gives pitch 0.8 + 0.5 * 0.8 = 1.2 and volume 0.3 +
    // 0.5 * 0.5 = 0.55.
    source.SetPitch(MinMotorPitch + t * (MaxMotorPitch - MinMotorPitch));
    source.SetVolume(MinMotorVolume + t * (MaxMotorVolume - MinMotorVolume));
    SetClipIfOther(source, engineOutput > idleThreshold ? motorAccellClip : motorIdleClip);
    PlayIfSilent(source);
}

void TrafficCarAudioManager::ReproduceBrakeSound(float brakeInput, float speed)
{
    if (muted || !brakeAudioSource) return;
    AudioSource& source = *brakeAudioSource;
    BrakeInput = brakeInput;
    source.loop = false;
    BrakeVolume = MinBrakeVolume + std::clamp(brakeInput, 0.0f, 1.0f) * (MaxBrakeVolume - MinBrakeVolume);
    // Both limits must be exceeded, so an input of exactly 0.5 still fades. From the default full
    // volume of 0.6 the fade takes about six calls.
    if (brakeInput <= brakeThreshold || speed <= minimumSpeedForBrakeSound) {
        Fade(source, 0.1f);
        return;
    }
    SetClipIfOther(source, brakeClip);
    source.SetVolume(BrakeVolume);
    PlayIfSilent(source);
}

void TrafficCarAudioManager::ReproduceWheelSkidSound(float wheelSlip)
{
    if (muted || !wheelAudioSource) return;
    AudioSource& source = *wheelAudioSource;
    SkidValue = wheelSlip;
    const float slip = std::fabs(wheelSlip);
    if (slip <= minSlip) {
        Fade(source, skidVolumeAttenuation);
        // Looping ends only once the fade has reached zero, so the clip is not cut short while it
        // can still be heard.
        if (source.volume() <= 0.0f) source.loop = false;
        return;
    }
    if (!source.clip()) source.SetClip(skidWheelsClip);
    const float span = maxSlip - minSlip;
    // Equal slip limits would divide by zero, so they give 0. With the defaults a slip of 2.5
    // gives t = 1.5 / 3 = 0.5, hence volume 0.5 and pitch 1.1.
    const float t = span == 0.0f ? 0.0f : std::clamp((slip - minSlip) / span, 0.0f, 1.0f);
    source.loop = true;
    source.SetVolume(t * maxSkidVolume);
    source.SetPitch(minSkidPitch + t * (maxSkidPitch - minSkidPitch));
    PlayIfSilent(source);
}

void TrafficCarAudioManager::ReproduceHornSound(bool active)
{
    if (muted || !hornAudioSource || !hornClip) return;
    AudioSource& source = *hornAudioSource;
    source.loop = false;
    if (!active) {
        Fade(source, hornVolumeAtenuation);
        return;
    }
    if (source.isPlaying() || engine().random().Range(0, 2) != 0) return;
    source.SetVolume(hornVolume);
    source.SetPitch(hornPitch);
    SetClipIfOther(source, hornClip);
    source.PlayOneShot(hornClip, hornVolume);
}

void TrafficCarAudioManager::ReproduceCollisionSound(float collisionMagnitude)
{
    if (muted || !collisionAudioSource || collisionClips.empty()) return;
    AudioSource& source = *collisionAudioSource;
    // A hit that arrives while a crash sound is playing is dropped, even if it is harder.
    if (collisionMagnitude <= minCollisionMagnitude || source.isPlaying()) return;
    const int pick = engine().random().Range(0, static_cast<int>(collisionClips.size()));
    source.SetClip(collisionClips[std::size_t(pick)]);
    // The share is measured from zero, not from the minimum magnitude: 7.5 of 15 gives 0.5 and a
    // volume of 0.3 + 0.7 * 0.5 = 0.65.
    const float share = maxCollisionMagnitude > 0.0f ? std::clamp(collisionMagnitude / maxCollisionMagnitude, 0.0f, 1.0f)
                                                     : 1.0f;
    source.SetVolume(minCollisionVolume + (maxCollisionVolume - minCollisionVolume) * share);
    source.loop = false;
    source.Play();
}

void TrafficCarAudioManager::Fade(AudioSource& source, float step)
{
    source.SetVolume(std::max(0.0f, source.volume() - step));
}
