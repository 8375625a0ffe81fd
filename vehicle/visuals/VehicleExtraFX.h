// The vehicle audio's channel for the sounds of other components (exhaust flames, shattering glass). Flames set
// clips on it directly; one-shots go through PlayExtraFX.
#pragma once

#include "platform/audio.h"

class IVehicleAudio;

class VehicleExtraFX {
public:
    // The vehicle audio's extra channel; null without an audio or a channel.
    static AudioSource* Source(const IVehicleAudio* audio);
    // Plays the clip once on the channel; nothing without a clip or a channel.
    static void PlayExtraFX(IVehicleAudio* audio, const AudioClipPtr& clip);
};
