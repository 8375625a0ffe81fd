/*
 * Writes one configuration row into a particle system. UpdateProfiles turns the row in force into
 * an index for ApplyProfile, which finds the emitter on first use and sets the fields whose
 * override flag is on.
 */
#include "world/quality/ParticleQuality.h"

#include "platform/engine.h"
#include "platform/game_object.h"

void ParticleQuality::UpdateProfiles()
{
    const PerfomanceConfig* row = RowInForce(perfomanceConfig);
    // Subtracting the start of the vector's storage gives the row's index, so a pointer to the
    // third row becomes 2.
    if (row) ApplyProfile(static_cast<int>(row - perfomanceConfig.data()));
}

void ParticleQuality::ApplyProfile(int row)
{
    if (row < 0 || row >= static_cast<int>(perfomanceConfig.size())) return;
    if (!emmiter) emmiter = GetComponent<ParticleSystem>();
    ParticleSystem* system = emmiter.get();
    if (!system) {
        engine().log().Warning("ParticleQuality has no emmiter " + gameObject().name());
        return;
    }
    const PerfomanceConfig& config = perfomanceConfig[static_cast<std::size_t>(row)];
    if (overrideDuration) {
        // The emitter is emptied and stopped before its duration is written.
        system->Clear(true);
        system->Stop(true);
        system->main.duration = config.duration;
    }
    if (overrideStartLifeTime) system->main.startLifetime = config.startLifetime;
    if (overrideMaxParticles) system->main.maxParticles = config.maxParticles;
    if (overrideShouldEmmit) system->emission.enabled = config.shouldEmmit;
}
