/*
 * Runs the swap as a chain of one-shot subscriptions: CheckPerfomanceProfile asks for the pack,
 * OnLoadedBundle takes the answer, ReplaceMaterials starts the swap and OnMaterialsReplaced closes
 * it. The loader may answer within the call, so each subscription is made before the call it waits
 * on. Both ends of the chain, a failed pack and a finished swap, resume the performance checker.
 */
#include "frame/assetpacks/hd/MaterialLoaderManager.h"

#include "frame/assetpacks/hd/MaterialLoader_Android.h"
#include "platform/material.h"
#include "world/quality/PerformanceManager.h"

// Defined here because the header only declares MaterialLoader, and the unique_ptr member needs
// the full type to delete it.
MaterialLoaderManager::MaterialLoaderManager() = default;
MaterialLoaderManager::~MaterialLoaderManager() = default;

void MaterialLoaderManager::Start()
{
    materialLoader = std::make_unique<MaterialLoader_Android>(engine(), low_materials);
    CheckPerfomanceProfile();
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &MaterialLoaderManager::CheckPerfomanceProfile);
}

void MaterialLoaderManager::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &MaterialLoaderManager::CheckPerfomanceProfile);
    if (!materialLoader) return;
    materialLoader->MaterialsReplaced.Remove(this, &MaterialLoaderManager::OnMaterialsReplaced);
    materialLoader->Disable();
}

void MaterialLoaderManager::OnDestroy()
{
    if (!materialLoader) return;
    materialLoader->MaterialsReplaced.Remove(this, &MaterialLoaderManager::OnMaterialsReplaced);
    materialLoader->Loaded.Remove(this, &MaterialLoaderManager::OnLoadedBundle);
    materialLoader->Destroy();
}

void MaterialLoaderManager::CheckPerfomanceProfile()
{
    if (materialsReplaced || !materialLoader) return;
    const PerformanceManager* performance = PerformanceManager::instance();
    // Index 2 goes on, 0 and 1 stay with the low materials. After a failed pack materialsReplaced
    // is still false, so a later profile change asks again.
    if (!performance || performance->GetActualProfileIndex() <= 1) return;
    if (PerformanceManager* checker = PerformanceManager::instance()) checker->PausePerformanceChecker(true);
    // Removing first leaves a single subscription when the profile changes again before the pack's
    // answer.
    materialLoader->Loaded.Remove(this, &MaterialLoaderManager::OnLoadedBundle);
    materialLoader->Loaded.Add(this, &MaterialLoaderManager::OnLoadedBundle);
    LoadBundle();
}

void MaterialLoaderManager::LoadBundle()
{
    materialLoader->LoadBundle(requieredBundle);
}

void MaterialLoaderManager::OnLoadedBundle(bool success)
{
    materialLoader->Loaded.Remove(this, &MaterialLoaderManager::OnLoadedBundle);
    if (!success) {
        ResumeChecker();
        return;
    }
    ReplaceMaterials();
}

void MaterialLoaderManager::ReplaceMaterials()
{
    if (!materialLoader) return;
    PreReplaceMaterials.Raise(this);
    materialLoader->MaterialsReplaced.Remove(this, &MaterialLoaderManager::OnMaterialsReplaced);
    materialLoader->MaterialsReplaced.Add(this, &MaterialLoaderManager::OnMaterialsReplaced);
    // The skybox goes first because ReplaceMaterials raises MaterialsReplaced, which marks the
    // swap as done.
    materialLoader->ReplaceSkybox();
    materialLoader->ReplaceMaterials();
}

void MaterialLoaderManager::OnMaterialsReplaced()
{
    materialLoader->MaterialsReplaced.Remove(this, &MaterialLoaderManager::OnMaterialsReplaced);
    materialsReplaced = true;
    ResumeChecker();
}

void MaterialLoaderManager::UpdateMaterialArray()
{
    if (materialLoader) materialLoader->UpdateMaterialArray(low_materials);
}

void MaterialLoaderManager::ResumeChecker()
{
    if (PerformanceManager* checker = PerformanceManager::instance()) checker->PausePerformanceChecker(false);
}
