/*
 * Listens for profile changes while enabled and switches a list of prebuilt objects so that at
 * most the one at the current profile index is active. Start makes the first choice; later ones
 * come through the event.
 */
#include "world/props/LodGroupPerformanceProfile.h"

#include "platform/game_object.h"
#include "platform/lod.h"
#include "world/quality/PerformanceManager.h"

void LodGroupPerformanceProfile::OnEnable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &LodGroupPerformanceProfile::UpdateProfiles);
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &LodGroupPerformanceProfile::UpdateProfiles);
}

void LodGroupPerformanceProfile::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &LodGroupPerformanceProfile::UpdateProfiles);
}

void LodGroupPerformanceProfile::Start()
{
    UpdateProfiles();
}

void LodGroupPerformanceProfile::UpdateProfiles()
{
    const PerformanceManager* performance = PerformanceManager::instance();
    const int profile = performance ? performance->actualProfileIndex : -1;
    // The others go off before the chosen entry goes on, so an object listed under two profiles
    // still ends up active. With three entries, profile 1 turns off 0 and 2; profile 4 or -1 turns
    // off all three.
    for (std::size_t i = 0; i < lodGroup_profile.size(); ++i) {
        GameObject* variant = lodGroup_profile[i].get();
        if (!variant || static_cast<int>(i) == profile) continue;
        if (LODGroup* group = variant->GetComponent<LODGroup>()) group->SetEnabled(false);
        variant->SetActive(false);
    }
    if (profile < 0 || static_cast<std::size_t>(profile) >= lodGroup_profile.size()) return;
    GameObject* chosen = lodGroup_profile[static_cast<std::size_t>(profile)].get();
    if (!chosen) return;
    chosen->SetActive(true);
    LODGroup* group = chosen->GetComponent<LODGroup>();
    if (!group) return;
    group->SetEnabled(true);
    group->RecalculateBounds();
}
