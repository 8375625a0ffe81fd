/*
 * Null-tolerant access to a vehicle audio's extra sound channel, so callers need not check for a
 * missing audio.
 */
#include "vehicle/visuals/VehicleExtraFX.h"

#include "frame/audio/IVehicleAudio.h"

AudioSource* VehicleExtraFX::Source(const IVehicleAudio* audio)
{
    return audio ? audio->extraSource() : nullptr;
}

void VehicleExtraFX::PlayExtraFX(IVehicleAudio* audio, const AudioClipPtr& clip)
{
    if (audio) audio->PlayExtraFX(clip);
}
