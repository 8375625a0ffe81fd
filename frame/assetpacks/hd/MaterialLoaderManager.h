// Upgrades the scene's low-quality materials and skybox to their HD twins from the "hd_assets" pack once the
// graphics profile is above Medium; at most once per scene, kept when the profile drops. The frame-rate-driven
// profile changes are held while the pack is asked for and the swap runs, and resume when either ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

class Material;
class MaterialLoader;

class MaterialLoaderManager : public Component {
public:
    static constexpr const char* requieredBundle = "hd_assets";

    // Raised just before a swap.
    static inline Event<MaterialLoaderManager*> PreReplaceMaterials;
    static void ResetForNewRun() { PreReplaceMaterials.Clear(); }
    TORVANE_RUN_WIDE_STATE(MaterialLoaderManager);

    MaterialLoaderManager();
    ~MaterialLoaderManager() override;
    MaterialLoaderManager(const MaterialLoaderManager&) = delete;
    MaterialLoaderManager& operator=(const MaterialLoaderManager&) = delete;

    void CheckPerfomanceProfile();
    void LoadBundle();
    void OnLoadedBundle(bool success);
    void ReplaceMaterials();
    void OnMaterialsReplaced();
    // Hands low_materials to the swapper.
    void UpdateMaterialArray();

    std::vector<std::shared_ptr<Material>> low_materials;
    bool materialsReplaced = false;
    std::unique_ptr<MaterialLoader> materialLoader;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ResumeChecker();
};
