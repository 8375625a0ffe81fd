/*
 * Stores emitted particles in a bounded list, dropping the oldest when full, while the emitted
 * total keeps counting. Emit records even when stopped or with emission off.
 */
#include "vehicle/physics/ParticleEmitterData.h"

void ParticleEmitterData::Stop(bool clear)
{
    playing = false;
    if (clear) particles.clear();
}

void ParticleEmitterData::Emit(const EmitParams& particle, int count)
{
    for (int i = 0; i < count; ++i) {
        if (particles.size() == kKept) particles.erase(particles.begin());
        particles.push_back(particle);
        ++emitted;
    }
}
