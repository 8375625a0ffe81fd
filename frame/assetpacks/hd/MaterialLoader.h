// The HD material swapper's base: it holds the scene's low-quality materials and, on its own, swaps nothing. Its
// pack request ends in `Loaded` (true when the pack is held) and a swap in `MaterialsReplaced`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"

class Material;

class MaterialLoader {
public:
    explicit MaterialLoader(std::vector<std::shared_ptr<Material>> mats) : low_materials(std::move(mats)) {}
    virtual ~MaterialLoader() = default;
    MaterialLoader(const MaterialLoader&) = delete;
    MaterialLoader& operator=(const MaterialLoader&) = delete;

    virtual void UpdateMaterialArray(std::vector<std::shared_ptr<Material>> mats) { low_materials = std::move(mats); }
    // Marks the pack held without loading anything.
    virtual void LoadBundle(const std::string& bundleName);
    // When the pack is held: changes nothing and raises MaterialsReplaced.
    virtual void ReplaceMaterials();
    virtual void ReplaceSkybox() {}
    virtual void Disable() {}
    virtual void Destroy() {}

    std::vector<std::shared_ptr<Material>> low_materials;
    bool bundleIsReady = false;
    Event<bool> Loaded;
    Event<> MaterialsReplaced;
};
