/*
 * Applies one quality setting to a collected list of cross-fade toggles. OnEnable collects the
 * toggles, subscribes to the profile and zone events and applies the setting at once; a profile
 * change reapplies it to the same list, while a loaded zone rebuilds the list first. OnDisable
 * drops both subscriptions.
 */
#include "world/props/ManagerLodCrossFadeToggle.h"

#include "frame/ManagerScenes.h"
#include "platform/engine.h"
#include "world/props/LodCrossFadeToggle.h"
#include "world/quality/ActionPhaseModule.h"
#include "world/quality/PerformanceManager.h"

void ManagerLodCrossFadeToggle::OnEnable()
{
    RetrieveLodCrossFadeToggle();
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &ManagerLodCrossFadeToggle::UpdateProfiles);
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &ManagerLodCrossFadeToggle::UpdateProfiles);
    ManagerScenes::OnZoneLoaded.Remove(this, &ManagerLodCrossFadeToggle::NewZoneLoaded);
    ManagerScenes::OnZoneLoaded.Add(this, &ManagerLodCrossFadeToggle::NewZoneLoaded);
    UpdateProfiles();
}

void ManagerLodCrossFadeToggle::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &ManagerLodCrossFadeToggle::UpdateProfiles);
    ManagerScenes::OnZoneLoaded.Remove(this, &ManagerLodCrossFadeToggle::NewZoneLoaded);
}

void ManagerLodCrossFadeToggle::RetrieveLodCrossFadeToggle()
{
    crossFadeToggleList.clear();
    for (LodCrossFadeToggle* toggle : engine().FindObjectsOfType<LodCrossFadeToggle>()) crossFadeToggleList.emplace_back(toggle);
}

void ManagerLodCrossFadeToggle::UpdateProfiles()
{
    const PerformanceManager* performance = PerformanceManager::instance();
    const ActionPhaseModule* module = performance ? performance->GetModule<ActionPhaseModule>() : nullptr;
    // Without a manager or module there is no setting to apply, and the toggles keep the state
    // they have.
    if (!module) return;
    for (const Ref<LodCrossFadeToggle>& toggle : crossFadeToggleList) {
        if (toggle) toggle->ToggleLODCrossFade(module->propsLODCrossFadeEnabled);
    }
}

void ManagerLodCrossFadeToggle::NewZoneLoaded(Zone zone)
{
    (void)zone;
    // The list is a snapshot, so toggles that came with the zone are missing from it until it is
    // collected again.
    RetrieveLodCrossFadeToggle();
    UpdateProfiles();
}
