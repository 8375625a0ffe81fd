// Switches groups of scene objects on or off per graphics profile: cell j of a row's enabledArray is object j's
// state; objects past the row's array, and every object on a profile without a row, are left as they are.
#pragma once

#include <vector>

#include "platform/game_object.h"
#include "world/quality/PerformanceProfileRuntime.h"

class DisableGroupsPerfomanceProfile : public PerformanceProfileRuntime {
public:
    struct PerfomanceConfig {
        PerfomanceProfiles profile = PerfomanceProfiles::Low;
        std::vector<bool> enabledArray;
    };

    void UpdateProfiles();
    void ApplyProfile(int row);
    // Editor upkeep: every row's array as long as the object list, keeping its values (new cells off).
    void OnValidate();
    // Four rows Low, Medium, High, Ultra without arrays.
    void Reset();

    std::vector<Ref<GameObject>> disabledGameObjects;
    std::vector<PerfomanceConfig> perfomanceConfig;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
