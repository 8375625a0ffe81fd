// The car's tire-smoke lifetime per graphics profile, where overridemaxLifetime asks for it.
#pragma once

#include <vector>

#include "world/quality/PerformanceProfileRuntime.h"

class ZAV_TireSmoke;

class TireSmokeParticleQuality : public PerformanceProfileRuntime {
public:
    struct PerfomanceConfig {
        PerfomanceProfiles profile = PerfomanceProfiles::Low;
        float maxLifetime = 0.0f;   // s
    };

    void UpdateProfiles();

    bool overridemaxLifetime = false;
    Ref<ZAV_TireSmoke> zavTireSmoke;
    std::vector<PerfomanceConfig> perfomanceConfig;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
