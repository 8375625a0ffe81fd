// A plane's sound: one engine sound per manoeuvre, its volume and pitch following the speed, and a touchdown
// sound when the gear meets the ground.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/object.h"
#include "world/planes/ZAV_PlanePathPoint.h"

struct Plane_SoundData {
    planeManoeuvre manoeuvre = planeManoeuvre::none;
    AudioClipPtr clip;
    bool loop = true;
    float minVolume = 0.1f;
    float maxVolume = 1.0f;
    float minPitch = 1.0f;
    float maxPitch = 2.5f;
};

class ZAV_PlanesSFX : public Component {
public:
    std::vector<Plane_SoundData> SoundData;
    std::vector<Ref<AudioSource>> EngineAudioSource;
    Plane_SoundData wheelsTouchingGround;
    Ref<AudioSource> ExtraAudioSource;
    const Plane_SoundData* currentPlaneSound = nullptr;
    planeManoeuvre previousManoeuvre = planeManoeuvre::none;

    void ReproduceAudio(float speedRatio, planeManoeuvre manoeuvre);
    void PlayAudio(const Plane_SoundData& data, float speedRatio);
    void AjustAudioPlaying(const Plane_SoundData& data, float speedRatio);
    void ReproduceWheelsLandingSFX(float totalTime);
};
