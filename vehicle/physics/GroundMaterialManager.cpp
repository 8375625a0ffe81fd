/*
 * Registers one manager in Instance and finds ground materials by walking the table in order,
 * comparing physic materials by address.
 */
#include "vehicle/physics/GroundMaterialManager.h"

#include "platform/engine.h"

GroundMaterialManager* GroundMaterialManager::Instance = nullptr;

void GroundMaterialManager::Awake()
{
    // One per scene: a second one removes its own object.
    if (Instance && Instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void GroundMaterialManager::OnDestroy()
{
    // A duplicate destroyed by Awake also ends up here and must not unregister the manager that
    // stays.
    if (Instance == this) Instance = nullptr;
}

std::shared_ptr<GroundMaterial> GroundMaterialManager::GetGroundMaterial(const PhysicMaterial* physicMaterial) const
{
    for (const auto& entry : groundMaterials) {
        if (entry && entry->physicMaterial.get() == physicMaterial) return entry;
    }
    return defaultGroundMaterial;
}
