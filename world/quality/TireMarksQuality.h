// Tire-mark budgets per graphics profile: the main renderers take the row's mark count, the extra ones a quarter.
#pragma once

#include <vector>

#include "world/quality/PerformanceProfileRuntime.h"

class TireMarksRenderer;

class TireMarksQuality : public PerformanceProfileRuntime {
public:
    struct PerfomanceConfig {
        PerfomanceProfiles profile = PerfomanceProfiles::Low;
        int maxMarks = 0;
        float minDistance = 0.0f;   // metres
    };

    void UpdateProfiles();

    std::vector<Ref<TireMarksRenderer>> tireMarks;
    std::vector<Ref<TireMarksRenderer>> tireMarks_extra;
    std::vector<PerfomanceConfig> perfomanceConfig;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
