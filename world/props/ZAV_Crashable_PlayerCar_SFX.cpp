/*
 * Plays car sounds through one shared AudioSource: PlayWaterSplash hands its clip to PlayOneTime,
 * which overwrites the source's clip, volume and pitch before playing.
 */
#include "world/props/ZAV_Crashable_PlayerCar_SFX.h"

void ZAV_Crashable_PlayerCar_SFX::PlayWaterSplash(float volume, float pitch)
{
    PlayOneTime(WaterSplash, transform().position(), volume, pitch);
}

void ZAV_Crashable_PlayerCar_SFX::PlayOneTime(const AudioClipPtr& clip, const Vector3& position, float volume, float pitch)
{
    (void)position;
    AudioSource* source = PlayerCrashableAudioSource.get();
    // A volume or pitch below 0.01 drops the sound before the source is touched.
    if (volume < kMinimumLevel || pitch < kMinimumLevel || !clip || !source || !source->isActiveAndEnabled()) return;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->dopplerLevel = 0.0f;
    source->Play();
}
