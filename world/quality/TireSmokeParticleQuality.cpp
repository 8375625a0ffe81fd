/*
 * Copies the lifetime from the row in force to the smoke component, on enable and on each profile
 * change.
 */
#include "world/quality/TireSmokeParticleQuality.h"

#include "vehicle/physics/ZAV_TireSmoke.h"

void TireSmokeParticleQuality::OnEnable()
{
    // A reference that is already set wins over the component on this object.
    if (!zavTireSmoke) zavTireSmoke = GetComponent<ZAV_TireSmoke>();
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &TireSmokeParticleQuality::UpdateProfiles);
    UpdateProfiles();
}

void TireSmokeParticleQuality::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &TireSmokeParticleQuality::UpdateProfiles);
}

void TireSmokeParticleQuality::UpdateProfiles()
{
    const PerfomanceConfig* row = RowInForce(perfomanceConfig);
    if (!row || !zavTireSmoke || !overridemaxLifetime) return;
    zavTireSmoke->maxLifetime = row->maxLifetime;
}
