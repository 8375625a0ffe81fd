/*
 * Applies one row of on/off states to a list of scene objects. Enabling subscribes to profile
 * changes and applies the current row at once; later changes run the same path until the component
 * is disabled. UpdateProfiles finds the row, and ApplyProfile also accepts a row index directly.
 */
#include "world/quality/DisableGroupsPerfomanceProfile.h"

void DisableGroupsPerfomanceProfile::OnEnable()
{
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &DisableGroupsPerfomanceProfile::UpdateProfiles);
    UpdateProfiles();
}

void DisableGroupsPerfomanceProfile::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &DisableGroupsPerfomanceProfile::UpdateProfiles);
}

void DisableGroupsPerfomanceProfile::UpdateProfiles()
{
    const PerfomanceConfig* row = RowInForce(perfomanceConfig);
    // The row pointer points into perfomanceConfig, so subtracting the start of the vector gives
    // its index: the third row gives 2.
    if (row) ApplyProfile(static_cast<int>(row - perfomanceConfig.data()));
}

void DisableGroupsPerfomanceProfile::ApplyProfile(int row)
{
    if (row < 0 || row >= static_cast<int>(perfomanceConfig.size())) return;
    const std::vector<bool>& enabled = perfomanceConfig[static_cast<std::size_t>(row)].enabledArray;
    // The shorter list sets the limit, so neither extra cells nor extra objects are read out of
    // range.
    for (std::size_t j = 0; j < enabled.size() && j < disabledGameObjects.size(); ++j) {
        if (GameObject* object = disabledGameObjects[j].get()) object->SetActive(enabled[j]);
    }
}

void DisableGroupsPerfomanceProfile::OnValidate()
{
    for (PerfomanceConfig& row : perfomanceConfig) row.enabledArray.resize(disabledGameObjects.size(), false);
}

void DisableGroupsPerfomanceProfile::Reset()
{
    perfomanceConfig.clear();
    for (const PerfomanceProfiles profile : {PerfomanceProfiles::Low, PerfomanceProfiles::Medium,
                                             PerfomanceProfiles::High, PerfomanceProfiles::Ultra}) {
        perfomanceConfig.push_back({profile, {}});
    }
}
