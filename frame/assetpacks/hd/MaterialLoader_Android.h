// The HD material swapper: it loads the HD pack (never downloading it) and gives each low-quality material
// "MTL_<x>", in place, the values of the pack's "MT_<x>", so every renderer sharing it changes at once; the
// skybox likewise. A pack material only names its shader: it is looked up among the app's built-in shaders.
#pragma once

#include <memory>
#include <string>

#include "frame/assetpacks/hd/MaterialLoader.h"

class AssetBundle;
class Engine;
struct Scene;

class MaterialLoader_Android : public MaterialLoader {
public:
    MaterialLoader_Android(Engine& engine, std::vector<std::shared_ptr<Material>> mats);
    ~MaterialLoader_Android() override;

    // Asks for the pack; OnCompleted answers both its arrival and its failure.
    void LoadBundle(const std::string& bundleName) override;
    // With no pack raises Loaded(false); otherwise holds it and raises Loaded(true).
    void OnCompleted(std::shared_ptr<AssetBundle> loaded);
    void ReplaceMaterials() override;
    // Leaves the material alone when the pack has no twin or the twin's shader is not built in.
    void ReplaceMaterial(Material& _lowMat) const;
    // Without a skybox yet, waits for the next change of the active scene.
    void ReplaceSkybox() override;
    void ReplaceSkyboxDelayed(Scene current, Scene next);

    // "MTL_" replaced by "MT_" everywhere in the name.
    static std::string HdName(const std::string& lowName);

    std::shared_ptr<AssetBundle> bundle;

private:
    Engine& engine;
    // A pack answer arriving after this swapper is gone is dropped.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
