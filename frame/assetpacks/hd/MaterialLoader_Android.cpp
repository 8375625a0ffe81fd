/*
 * Turns the loader's answer into a Loaded event, then uses the held pack to look up twins by name.
 * LoadBundle must have succeeded first: until then ReplaceMaterials returns silently and
 * ReplaceSkybox finds no twin. Materials are rewritten in place, whereas the skybox setting is
 * pointed at the pack's own material.
 */
#include "frame/assetpacks/hd/MaterialLoader_Android.h"

#include "frame/assetpacks/DeliveryLoader.h"
#include "platform/material.h"
#include "platform/rendering.h"
#include "platform/scene_manager.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"

MaterialLoader_Android::MaterialLoader_Android(Engine& owner, std::vector<std::shared_ptr<Material>> mats)
    : MaterialLoader(std::move(mats)), engine(owner)
{
}

MaterialLoader_Android::~MaterialLoader_Android()
{
    // The event was given a plain pointer to this object, so a wait for a skybox must end with it.
    engine.scenes().activeSceneChanged.Remove(this, &MaterialLoader_Android::ReplaceSkyboxDelayed);
}

std::string MaterialLoader_Android::HdName(const std::string& lowName)
{
    static constexpr std::string_view kLow = "MTL_";
    std::string name = lowName;
    // The search goes on from at + 3, just past the shorter "MT_": "MTL_Body_MTL_2" becomes
    // "MT_Body_MTL_2", then the match at 8 gives "MT_Body_MT_2".
    for (std::size_t at = name.find(kLow); at != std::string::npos; at = name.find(kLow, at + 3))
        name.replace(at, kLow.size(), "MT_");
    return name;
}

void MaterialLoader_Android::LoadBundle(const std::string& bundleName)
{
    const std::weak_ptr<bool> living = alive;
    DeliveryLoader::LoadAssetBundle(
        bundleName,
        [this, living](const std::shared_ptr<AssetBundle>& loaded) {
            if (!living.expired()) OnCompleted(loaded);
        },
        [this, living] {
            if (!living.expired()) OnCompleted(nullptr);
        },
        false);
}

void MaterialLoader_Android::OnCompleted(std::shared_ptr<AssetBundle> loaded)
{
    if (!loaded) {
        Loaded.Raise(false);
        return;
    }
    bundle = std::move(loaded);
    bundleIsReady = true;
    Loaded.Raise(true);
}

void MaterialLoader_Android::ReplaceMaterials()
{
    if (!bundleIsReady) return;
    for (const std::shared_ptr<Material>& material : low_materials)
        if (material) ReplaceMaterial(*material);
    // Raised even when some materials had no twin, since MaterialLoaderManager waits for it to
    // resume the performance checker.
    MaterialsReplaced.Raise();
}

void MaterialLoader_Android::ReplaceMaterial(Material& _lowMat) const
{
    const std::shared_ptr<Material> hd = bundle ? bundle->LoadAsset<Material>(HdName(_lowMat.name())) : nullptr;
    // The twin and its shader are both checked before the first write, so a missing piece leaves
    // the material wholly as it was.
    if (!hd || !hd->shader()) return;
    RenderWorld* world = RenderWorld::Of(engine);
    std::shared_ptr<Shader> shader = world ? world->shaders().Find(hd->shader()->name()) : nullptr;
    if (!shader) return;
    _lowMat.SetShader(std::move(shader));
    _lowMat.CopyPropertiesFromMaterial(*hd);
    _lowMat.SetRenderQueue(hd->renderQueue());
}

void MaterialLoader_Android::ReplaceSkybox()
{
    RenderWorld* world = RenderWorld::Of(engine);
    if (!world) return;
    const std::shared_ptr<Material>& current = world->settings().skybox;
    if (!current) {
        engine.scenes().activeSceneChanged.Remove(this, &MaterialLoader_Android::ReplaceSkyboxDelayed);
        engine.scenes().activeSceneChanged.Add(this, &MaterialLoader_Android::ReplaceSkyboxDelayed);
        return;
    }
    std::shared_ptr<Material> hd = bundle ? bundle->LoadAsset<Material>(HdName(current->name())) : nullptr;
    if (!hd) return;
    world->settings().skybox = std::move(hd);
    if (LightMapGlobalSwitcherHD* switcher = LightMapGlobalSwitcherHD::instance()) switcher->UpdateSkybox();
}

void MaterialLoader_Android::ReplaceSkyboxDelayed(Scene, Scene)
{
    // Unsubscribes before trying again, because ReplaceSkybox subscribes anew when there is still
    // no skybox; the other order would cancel that wait.
    engine.scenes().activeSceneChanged.Remove(this, &MaterialLoader_Android::ReplaceSkyboxDelayed);
    ReplaceSkybox();
}
