/*
 * Looks up the row in force on enable and on each profile change, then hands its limits to both
 * renderer lists.
 */
#include "world/quality/TireMarksQuality.h"

#include "vehicle/physics/TireMarksRenderer.h"

void TireMarksQuality::OnEnable()
{
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &TireMarksQuality::UpdateProfiles);
    UpdateProfiles();
}

void TireMarksQuality::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &TireMarksQuality::UpdateProfiles);
}

void TireMarksQuality::UpdateProfiles()
{
    const PerfomanceConfig* row = RowInForce(perfomanceConfig);
    if (!row) return;
    for (const Ref<TireMarksRenderer>& marks : tireMarks) {
        if (marks) marks->UpdateValues(row->maxMarks, row->minDistance);
    }
    for (const Ref<TireMarksRenderer>& marks : tireMarks_extra) {
        // Integer division rounds down: 50 marks become 12, and fewer than 4 become 0.
        if (marks) marks->UpdateValues(row->maxMarks / 4, row->minDistance);
    }
}
