// The vehicle audio's channel for the sounds of other components (exhaust flames, shattering glass): an
// AudioSource on the sound component's own object beside its engine loop. Flames set clips on it directly;
// one-shots go through PlayExtraFX.
#pragma once

#include "platform/audio.h"

class IVehicleAudio;

class VehicleExtraFX {
public:
    // The first AudioSource on the audio's object that is not its engine loop; null when there is none.
    static AudioSource* Source(const IVehicleAudio* audio);
    // Plays the clip once on the channel; nothing without a clip or a channel.
    static void PlayExtraFX(const IVehicleAudio* audio, const AudioClipPtr& clip);
};
