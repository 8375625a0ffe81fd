// One-shot sounds from the player's car itself, such as the splash of driving into water.
#pragma once

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"

class ZAV_Crashable_PlayerCar_SFX : public Component {
public:
    static constexpr float kMinimumLevel = 0.01f;

    Ref<AudioSource> PlayerCrashableAudioSource;
    AudioClipPtr WaterSplash;

    void PlayWaterSplash(float volume, float pitch);
    // The source sits on the car, so the position is not used.
    void PlayOneTime(const AudioClipPtr& clip, const Vector3& position, float volume, float pitch);
};
