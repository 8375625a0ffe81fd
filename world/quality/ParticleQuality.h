// Trims a particle emitter per graphics profile: duration, start lifetime, particle budget and emission, each
// only where its override flag asks. ManagerParticleQuality drives these; they do not listen themselves.
#pragma once

#include <vector>

#include "platform/particles.h"
#include "world/quality/PerformanceProfileRuntime.h"

class ParticleQuality : public PerformanceProfileRuntime {
public:
    struct PerfomanceConfig {
        PerfomanceProfiles profile = PerfomanceProfiles::Low;
        float duration = 0.0f;   // s
        MinMaxCurve startLifetime;
        int maxParticles = 0;
        bool shouldEmmit = true;
    };

    void UpdateProfiles();
    void ApplyProfile(int row);

    bool overrideDuration = false;
    bool overrideStartLifeTime = false;
    bool overrideMaxParticles = false;
    bool overrideShouldEmmit = false;
    Ref<ParticleSystem> emmiter;
    std::vector<PerfomanceConfig> perfomanceConfig;
};
