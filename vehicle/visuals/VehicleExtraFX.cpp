#include "vehicle/visuals/VehicleExtraFX.h"

#include "frame/audio/IVehicleAudio.h"
#include "platform/game_object.h"

AudioSource* VehicleExtraFX::Source(const IVehicleAudio* audio)
{
    if (!audio) return nullptr;
    const AudioSource* engineLoop = audio->engine.audioSource.get();
    for (AudioSource* source : audio->gameObject().GetComponents<AudioSource>()) {
        if (source != engineLoop) return source;
    }
    return nullptr;
}

void VehicleExtraFX::PlayExtraFX(const IVehicleAudio* audio, const AudioClipPtr& clip)
{
    if (!clip) return;
    if (AudioSource* source = Source(audio)) source->PlayOneShot(clip);
}
