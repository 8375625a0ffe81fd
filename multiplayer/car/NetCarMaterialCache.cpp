/*
 * Records which material each group of a dressed car's renderers wears, so that one call can swap
 * the whole car to a ghost material and back. Take walks the car's references and passes each set
 * of renderers to AddGroup under a string key; Apply and Default then read the resulting map. Take
 * has to run while the car still wears its normal materials, because whatever is on the source
 * renderers at that moment becomes the default.
 */
#include "multiplayer/car/NetCarMaterialCache.h"

#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/renderer.h"
#include "vehicle/car/CarExtraMesh.h"
#include "vehicle/car/CarStatus.h"
#include "vehicle/car/CarWheelRefs.h"

namespace {
Renderer* NetCarMaterialCacheFirstUnder(const Ref<GameObject>& object)
{
    if (!object) return nullptr;
    return object->GetComponentInChildren<Renderer>(true);
}

std::vector<Ref<Renderer>> NetCarMaterialCacheOne(Renderer* renderer)
{
    if (!renderer) return {};
    return {Ref<Renderer>(*renderer)};
}
}  // namespace

// The source decides the stored material and need not be in the renderer list. With no source or
// no material nothing is stored, so Has is false for the key and Apply leaves those renderers as
// they are. A key used twice keeps the later group.
void NetCarMaterialCache::AddGroup(const std::string& key, Renderer* source, std::vector<Ref<Renderer>> renderers)
{
    if (!source) return;
    std::shared_ptr<Material> material = source->material();
    if (!material) return;
    groups[key] = Group{std::move(material), std::move(renderers)};
}

void NetCarMaterialCache::AddGroup(const std::string& key, const std::vector<Ref<Renderer>>& renderers)
{
    // The front entry is the source even if it is null, in which case the group is dropped
    // although later entries may be valid.
    AddGroup(key, renderers.empty() ? nullptr : renderers.front().get(), renderers);
}

std::unique_ptr<NetCarMaterialCache> NetCarMaterialCache::Take(const CarStatus& car)
{
    auto cache = std::make_unique<NetCarMaterialCache>();
    const CarStatus::CarReferences& refs = car.references;
    cache->AddGroup("body", refs.body);
    cache->AddGroup("extraBodies", refs.extraBodies);
    cache->AddGroup("interior", refs.interior);
    cache->AddGroup("details", refs.details);
    cache->AddGroup("glass", refs.glass);
    cache->AddGroup("licensePlate", refs.licensePlate);
    std::vector<Ref<Renderer>> wheelRenderers, brakeDiscs, callipers;
    const CarWheelRefs* wheel0 = nullptr;
    for (std::size_t i = 0; i < refs.wheels.size(); ++i) {
        const CarWheelRefs* wheel = refs.wheels[i] ? refs.wheels[i]->GetComponent<CarWheelRefs>() : nullptr;
        // The first slot alone supplies the material for all wheels. If it is empty or has no
        // CarWheelRefs, neither wheel group is cached, whatever the other slots hold.
        if (i == 0) wheel0 = wheel;
        if (!wheel) continue;
        for (const Ref<MeshRenderer>& renderer : wheel->wheelRenderers)
            if (renderer) wheelRenderers.emplace_back(*renderer);
        if (wheel->brakeDiscRenderer) brakeDiscs.emplace_back(*wheel->brakeDiscRenderer);
    }
    if (wheel0 && !wheel0->wheelRenderers.empty()) cache->AddGroup("wheelRenderers", wheel0->wheelRenderers.front().get(), wheelRenderers);
    if (wheel0) cache->AddGroup("brakeDiscRenderer", wheel0->brakeDiscRenderer.get(), brakeDiscs);
    for (const Ref<GameObject>& calliper : refs.callipers)
        if (Renderer* renderer = NetCarMaterialCacheFirstUnder(calliper)) callipers.emplace_back(*renderer);
    if (!refs.callipers.empty()) cache->AddGroup("callipers", NetCarMaterialCacheFirstUnder(refs.callipers.front()), callipers);
    // Builds keys from the prefix, the kind and the slot index: slot 0 gives "extraBodyMeshes0"
    // without a prefix and "skinExtraBodyMeshes0" with "skin". Empty slots are skipped but still
    // use up their index, so keys stay tied to positions in the list.
    const auto addExtras = [&cache](const std::string& prefix, const std::vector<Ref<CarExtraMesh>>& meshes) {
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            if (!meshes[i]) continue;
            const CarExtraMesh& mesh = *meshes[i];
            const std::string n = std::to_string(i);
            cache->AddGroup(prefix + (prefix.empty() ? "extraBodyMeshes" : "ExtraBodyMeshes") + n, mesh.extraBodyMeshes);
            cache->AddGroup(prefix + (prefix.empty() ? "extraDetailsMeshes" : "ExtraDetailsMeshes") + n, mesh.extraDetailsMeshes);
            cache->AddGroup(prefix + (prefix.empty() ? "extraGlassMeshes" : "ExtraGlassMeshes") + n, mesh.extraGlassMeshes);
            cache->AddGroup(prefix + (prefix.empty() ? "extraLicensePlates" : "ExtraLicensePlates") + n, mesh.extraLicensePlates);
            // Each element is a group of its own and so gets back its own material rather than
            // that of the first; element 1 of skin slot 2 is "skinExtraElements2_1".
            for (std::size_t j = 0; j < mesh.extraElements.size(); ++j) {
                Renderer* element = mesh.extraElements[j].get();
                cache->AddGroup(prefix + (prefix.empty() ? "extraElements" : "ExtraElements") + n + "_" + std::to_string(j),
                                element, NetCarMaterialCacheOne(element));
            }
        }
    };
    addExtras("", refs.defaultExtraMeshes);
    addExtras("skin", refs.skinExtraMeshes);
    for (std::size_t k = 0; k < refs.neonSourceElements.size(); ++k) {
        Renderer* neon = refs.neonSourceElements[k] ? refs.neonSourceElements[k]->GetComponent<Renderer>() : nullptr;
        cache->AddGroup("neonSourceElements" + std::to_string(k), neon, NetCarMaterialCacheOne(neon));
    }
    return cache;
}

void NetCarMaterialCache::Apply(const std::shared_ptr<Material>& ghost) const
{
    for (const auto& [key, group] : groups)
        for (const Ref<Renderer>& renderer : group.renderers)
            if (renderer) renderer->SetMaterial(ghost ? ghost : group.material);
}

std::shared_ptr<Material> NetCarMaterialCache::Default(const std::string& key) const
{
    const auto found = groups.find(key);
    return found == groups.end() ? nullptr : found->second.material;
}
