/*
 * Follows the driver's wish for details, checked once at start and again on each change event.
 * Showing a detail may take several passes through InstantiateDetails: it waits for the manager to
 * be ready, asks it for the prefab, and is called again by each callback until the prefab is there
 * to instantiate. Hiding merely deactivates the instance, so showing it later needs neither a
 * request nor a new copy.
 */
#include "world/props/DLS_DetailsObject.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/templates/DetailsManager.h"
#include "platform/game_object.h"

void DLS_DetailsObject::OnEnable()
{
    // Removing first keeps a single subscription however often the object is enabled.
    ActionPhaseLogic::ShouldLoadDetailsChanged.Remove(this, &DLS_DetailsObject::CheckDetails);
    ActionPhaseLogic::ShouldLoadDetailsChanged.Add(this, &DLS_DetailsObject::CheckDetails);
}

void DLS_DetailsObject::OnDisable()
{
    ActionPhaseLogic::ShouldLoadDetailsChanged.Remove(this, &DLS_DetailsObject::CheckDetails);
    // The wait for the manager may still be pending, and a disabled object must not be called back
    // by it.
    DetailsManager::DetailsManagerReady.Remove(this, &DLS_DetailsObject::OnDetailsManagerReady);
}

void DLS_DetailsObject::Start()
{
    CheckDetails();
}

void DLS_DetailsObject::CheckDetails()
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    // Without a driver in the scene the details count as unwanted.
    if (driver && driver->ShouldLoadDetails()) {
        InstantiateDetails();
    } else {
        DeleteDetails();
    }
}

void DLS_DetailsObject::InstantiateDetails()
{
    if (referencePrefab) {
        if (!instancedGameObject) {
            const std::string name = std::string(DetailsManager::kDetailsBundle) + "/" + bundleObject.name;
            // The name is built from the bundle and the object name, so objects showing the same
            // detail share one registered template.
            if (!engine().HasTemplate(name)) engine().RegisterTemplate(name, *referencePrefab);
            InstantiateParams params;
            params.parent = &transform();
            instancedGameObject = engine().Instantiate(name, params);
        }
        // Also brings back an instance that DeleteDetails had hidden.
        if (GameObject* instance = instancedGameObject.get()) instance->SetActive(true);
        return;
    }
    if (missingFromPack) return;
    DetailsManager* manager = DetailsManager::instance();
    if (manager && manager->detailsManagerReady) {
        manager->GetPrefabRerence(bundleObject, [this](const TemplateBuilder* prefab) { OnPrefabReferenceLoaded(prefab); });
        return;
    }
    // CheckDetails can come here repeatedly while the manager is still loading; removing first
    // keeps the callback from being queued twice.
    DetailsManager::DetailsManagerReady.Remove(this, &DLS_DetailsObject::OnDetailsManagerReady);
    DetailsManager::DetailsManagerReady.Add(this, &DLS_DetailsObject::OnDetailsManagerReady);
}

void DLS_DetailsObject::DeleteDetails()
{
    if (GameObject* instance = instancedGameObject.get()) instance->SetActive(false);
}

void DLS_DetailsObject::OnDetailsManagerReady()
{
    DetailsManager::DetailsManagerReady.Remove(this, &DLS_DetailsObject::OnDetailsManagerReady);
    InstantiateDetails();
}

void DLS_DetailsObject::OnPrefabReferenceLoaded(const TemplateBuilder* prefab)
{
    referencePrefab = prefab;
    // Set before the call below, which would otherwise ask the manager again for a prefab it just
    // failed to give.
    missingFromPack = prefab == nullptr;
    InstantiateDetails();
}
