/*
 * Holds a list of the ParticleQuality components found by the last search and passes profile
 * updates on to them. A profile change reuses the list, while a loaded zone rebuilds it first.
 */
#include "world/quality/ManagerParticleQuality.h"

#include "frame/ManagerScenes.h"
#include "platform/engine.h"
#include "world/quality/ParticleQuality.h"
#include "world/quality/PerformanceManager.h"

void ManagerParticleQuality::OnEnable()
{
    // The search comes before UpdateProfiles below, which reaches just the emitters already in the
    // list.
    RetrieveParticleQuality();
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &ManagerParticleQuality::UpdateProfiles);
    ManagerScenes::OnZoneLoaded.Add(this, &ManagerParticleQuality::NewZoneLoaded);
    UpdateProfiles();
}

void ManagerParticleQuality::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &ManagerParticleQuality::UpdateProfiles);
    ManagerScenes::OnZoneLoaded.Remove(this, &ManagerParticleQuality::NewZoneLoaded);
}

void ManagerParticleQuality::RetrieveParticleQuality()
{
    // Cleared first, so emitters found by an earlier search are not listed twice.
    particleQualityList.clear();
    for (ParticleQuality* quality : engine().FindObjectsOfType<ParticleQuality>()) {
        particleQualityList.emplace_back(quality);
    }
}

void ManagerParticleQuality::UpdateProfiles()
{
    for (const Ref<ParticleQuality>& quality : particleQualityList) {
        // An emitter may have been destroyed since the last search, which leaves its reference
        // empty until the list is rebuilt.
        if (quality) quality->UpdateProfiles();
    }
}

void ManagerParticleQuality::NewZoneLoaded(Zone)
{
    RetrieveParticleQuality();
    UpdateProfiles();
}
