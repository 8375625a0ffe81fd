/*
 * Finds a car's entry in objects, picks where the wanted part is stored and loads it from the
 * built-in resources or from an asset pack. The synchronous getters go through FindPart and give
 * what can be had within the call. The asynchronous ones meet in LoadAsync, which answers at once,
 * posts the answer to the main thread, or parks the callback in pendingLoads. RequestPack uses
 * loadingBundles to avoid asking twice for a pack already on its way, and the loader's answer is
 * matched to the waiting parts by pack name.
 */
#include "frame/templates/CarPrefabLibrary.h"

#include <algorithm>

#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/GameHost.h"
#include "frame/RemoteConfig.h"
#include "frame/templates/PackTemplates.h"
#include "platform/engine.h"
#include "platform/material.h"
#include "platform/resources.h"
#include "platform/sprite.h"

namespace {
// An id without a name is given as its number, so a log message still tells which car was asked
// for.
std::string CarName(CarID carID)
{
    return std::string(EnumName(carID).value_or(std::to_string(static_cast<int>(carID))));
}

std::string PartName(CarItemPart part) { return std::string(EnumName(part).value_or("")); }

// Separates the parts answered as templates from those answered as materials; LoadAsync uses it to
// choose which kind of load to test for a missing asset.
bool IsTemplatePart(CarItemPart part) { return part == CarItemPart::MainPrefab || part == CarItemPart::DummyPrefab; }

// The remote configuration asks for the alternative physics.
bool UsesPhysicsVariant()
{
    // Without a configuration or its inGameData the answer is false, which keeps mainPrefab. Any
    // physics text other than "default" selects the variant.
    const RemoteConfig* config = RemoteConfig::instance();
    return config && config->inGameData && config->inGameData->abtest_physics.physics != "default";
}

const AssetBundle* LoadedPack(const std::string& bundleName)
{
    // A name whose entry holds a null pointer counts as not loaded, just like a name that is
    // absent. The pointer is borrowed from the loader's map, and the callers here only test it for
    // null.
    const auto found = DeliveryLoader::loadedBundles.find(bundleName);
    return found == DeliveryLoader::loadedBundles.end() ? nullptr : found->second.get();
}

std::shared_ptr<Material> BuiltInMaterial(const std::string& path)
{
    Engine* engine = GameHost::TryEngine();
    return engine ? Resources::Of(*engine).Load<Material>(path) : nullptr;
}
}  // namespace

const CarItem* CarPrefabLibrary::FindItem(CarID carID) const
{
    // The result points into objects, so adding or removing entries can leave it dangling. Use it
    // within the call and copy what must last longer, as LoadAsync does.
    for (const CarItem& item : objects) {
        if (item.carID == carID) return &item;
    }
    return nullptr;
}

const PrefabDictionaryItem* CarPrefabLibrary::PartOf(const CarItem& item, CarItemPart part) const
{
    switch (part) {
    case CarItemPart::MainPrefab:
        // A car without a variant keeps mainPrefab even under the alternative physics. The choice
        // looks at fullPath alone, while loading needs path or bundleName: a variant with only
        // fullPath set is chosen and then rejected as not configured, with no return to
        // mainPrefab.
        return !item.mainPrefab_testB.fullPath.empty() && UsesPhysicsVariant() ? &item.mainPrefab_testB
                                                                               : &item.mainPrefab;
    case CarItemPart::DummyPrefab: return &item.dummyPrefab;
    case CarItemPart::StandarMaterial: return &item.standardMaterial;
    case CarItemPart::SkinMaterial: return &item.skinMaterial;
    // CarItem stores no calliper or thumbnail, so those parts end here and the callers treat them
    // like an unconfigured part.
    default: return nullptr;
    }
}

const PrefabDictionaryItem* CarPrefabLibrary::FindPart(CarID carID, CarItemPart part) const
{
    const CarItem* item = FindItem(carID);
    const PrefabDictionaryItem* where = item ? PartOf(*item, part) : nullptr;
    if (!where || !where->IsConfigured()) return nullptr;
    // This request carries no callbacks and bypasses loadingBundles, so nothing is parked for it
    // and each call made while the pack is absent asks the loader again. The entry is returned
    // either way, and the load that follows decides whether there is something to give.
    if (!where->bundleName.empty() && !LoadedPack(where->bundleName))
        DeliveryLoader::LoadAssetBundle(where->bundleName, nullptr, nullptr, false);
    return where;
}

const GameObject* CarPrefabLibrary::GetCarPrefab(CarID carID) const
{
    // Null can mean no entry, an unconfigured part, a pack not loaded yet or an asset missing from
    // it. Unlike the asynchronous overload, this one logs nothing itself to tell these apart.
    const PrefabDictionaryItem* where = FindPart(carID, CarItemPart::MainPrefab);
    return where ? PackTemplates::Load(*where) : nullptr;
}

const GameObject* CarPrefabLibrary::GetCarPrefabDummy(CarID carID) const
{
    const PrefabDictionaryItem* where = FindPart(carID, CarItemPart::DummyPrefab);
    return where ? PackTemplates::Load(*where) : nullptr;
}

std::shared_ptr<Material> CarPrefabLibrary::GetCarStandardMaterial(CarID carID) const
{
    const PrefabDictionaryItem* where = FindPart(carID, CarItemPart::StandarMaterial);
    return where ? PackTemplates::LoadAsset<Material>(*where) : nullptr;
}

std::shared_ptr<Material> CarPrefabLibrary::GetCarSkinMaterial(CarID carID) const
{
    const PrefabDictionaryItem* where = FindPart(carID, CarItemPart::SkinMaterial);
    return where ? PackTemplates::LoadAsset<Material>(*where) : nullptr;
}

// The shared materials belong to no car, so no entry is looked up and the reference itself does
// the loading.
std::shared_ptr<Material> CarPrefabLibrary::GetCarGlassMaterial() const { return glassMaterial.LoadAsset(); }

std::shared_ptr<Material> CarPrefabLibrary::GetCarGlassTintMaterial() const { return glassTintMaterial.LoadAsset(); }

std::shared_ptr<Material> CarPrefabLibrary::GetCarGlassTintDecalsMaterial() const
{
    return glassTintDecalsMaterial.LoadAsset();
}

std::shared_ptr<Material> CarPrefabLibrary::GetCarShadowDummyMaterial() const { return shadowDummyMaterial.LoadAsset(); }

std::shared_ptr<Material> CarPrefabLibrary::GetCarShadowDummyNeonMaterial() const
{
    return shadowDummyNeonMaterial.LoadAsset();
}

std::shared_ptr<Sprite> CarPrefabLibrary::GetCarShadowDummySprite(CarID carID) const
{
    const CarItem* item = FindItem(carID);
    return item ? item->dummyShadowSprite.LoadAsset() : nullptr;
}

std::shared_ptr<Material> CarPrefabLibrary::GetExtraBodyMaterial(CarID carID) const
{
    const CarItem* item = FindItem(carID);
    return item ? item->extraBodyMaterial.LoadAsset() : nullptr;
}

std::shared_ptr<Material> CarPrefabLibrary::GetCarDetailsMaterial(CarID carID) const
{
    const CarItem* item = FindItem(carID);
    return item ? item->detailsMaterial.LoadAsset() : nullptr;
}

void CarPrefabLibrary::GetCarPrefab(CarID carID, TemplateCallback callback)
{
    // Each asynchronous getter passes just one callback and leaves the other null; LoadAsync and
    // the pack answers call whichever is set.
    LoadAsync(carID, CarItemPart::MainPrefab, std::move(callback), nullptr);
}

void CarPrefabLibrary::GetCarPrefabDummy(CarID carID, TemplateCallback callback)
{
    LoadAsync(carID, CarItemPart::DummyPrefab, std::move(callback), nullptr);
}

void CarPrefabLibrary::GetCarStandardMaterial(CarID carID, MaterialCallback callback)
{
    LoadAsync(carID, CarItemPart::StandarMaterial, nullptr, std::move(callback));
}

void CarPrefabLibrary::GetCarSkinMaterial(CarID carID, MaterialCallback callback)
{
    LoadAsync(carID, CarItemPart::SkinMaterial, nullptr, std::move(callback));
}

void CarPrefabLibrary::LoadAsync(CarID carID, CarItemPart part, TemplateCallback onTemplate, MaterialCallback onMaterial)
{
    Engine* engine = GameHost::TryEngine();
    // Without an engine there is neither a log nor a main-thread queue, so the request ends
    // silently and its callback is not called.
    if (!engine) return;
    const CarItem* item = FindItem(carID);
    if (!item) {
        engine->log().Error("CarPrefabLibrary FindItem Null " + CarName(carID));
        return;
    }
    const PrefabDictionaryItem* where = PartOf(*item, part);
    if (!where || !where->IsConfigured()) {
        engine->log().Error("CarPrefabLibrary _prefab Null " + CarName(carID) + " " + PartName(part));
        return;
    }
    const CarID id = item->carID;
    if (where->bundleName.empty()) {
        // A built-in material is answered before this call returns, so the caller must be ready
        // for its callback to run inside the request.
        if (onMaterial) onMaterial(BuiltInMaterial(where->path), id);
        if (!onTemplate) return;
        // The path is copied into the task because the entry in objects may have changed or moved
        // by the time it runs.
        engine->mainThread().Post([engine, path = where->path, id, onTemplate = std::move(onTemplate)] {
            onTemplate(engine->LoadTemplate(path), id);
        });
        return;
    }
    if (LoadedPack(where->bundleName)) {
        // The extra load only decides on the warning. A missing asset is still answered, with
        // null, so a caller waiting for its callback is not left hanging.
        const bool found = IsTemplatePart(part) ? PackTemplates::Load(*where) != nullptr
                                                : PackTemplates::LoadAsset<Material>(*where) != nullptr;
        if (!found)
            engine->log().Warning("CarPrefabLibrary LoadAsset is null " + CarName(carID) + " " + where->bundleName +
                                  " " + where->assetNameInBundle);
        if (onTemplate) onTemplate(PackTemplates::Load(*where), id);
        if (onMaterial) onMaterial(PackTemplates::LoadAsset<Material>(*where), id);
        return;
    }
    engine->log().Warning("CarPrefabLibrary AssetBundle is not Ready " + CarName(carID) + " " + where->bundleName);
    // The part is parked before the pack is requested, so it would be found even if the loader
    // answered within the call. The pack and asset names are copied, which also fixes the choice
    // between mainPrefab and its variant at the time of the request.
    pendingLoads.push_back({where->bundleName, where->assetNameInBundle, id, part, std::move(onTemplate),
                            std::move(onMaterial)});
    RequestPack(where->bundleName);
}

void CarPrefabLibrary::RequestPack(const std::string& bundleName)
{
    // A pack already on request needs no second one: if three parts wait for the same pack, the
    // first sends the request and the other two are answered along with it.
    if (std::find(loadingBundles.begin(), loadingBundles.end(), bundleName) != loadingBundles.end()) return;
    loadingBundles.push_back(bundleName);
    DeliveryLoader::LoadAssetBundle(
        bundleName, [this](const std::shared_ptr<AssetBundle>& bundle) { OnLoadAssetBundleComplete(bundle); },
        [this, bundleName] { OnLoadAssetBundleFailed(bundleName); }, false);
}

// A pack that cannot be had answers its waiting parts with none; a later request asks for it again.
void CarPrefabLibrary::OnLoadAssetBundleFailed(const std::string& bundleName)
{
    // The name is removed before any callback runs, so a callback that asks for the same pack
    // again starts a new request instead of waiting on the one that failed.
    std::erase(loadingBundles, bundleName);
    std::vector<CarPendingLoad> answered;
    // The matching parts are moved out first and answered afterwards, because a callback may
    // request another part and grow pendingLoads, which would invalidate the iterator.
    for (auto it = pendingLoads.begin(); it != pendingLoads.end();) {
        if (it->bundleName != bundleName) {
            ++it;
            continue;
        }
        answered.push_back(std::move(*it));
        it = pendingLoads.erase(it);
    }
    for (const CarPendingLoad& load : answered) {
        if (load.callback_go) load.callback_go(nullptr, load.carId);
        if (load.callback_mat) load.callback_mat(nullptr, load.carId);
    }
}

void CarPrefabLibrary::OnLoadAssetBundleComplete(const std::shared_ptr<AssetBundle>& bundle)
{
    if (!bundle) return;
    std::erase(loadingBundles, bundle->name());
    std::vector<CarPendingLoad> answered;
    for (auto it = pendingLoads.begin(); it != pendingLoads.end();) {
        if (it->bundleName != bundle->name()) {
            ++it;
            continue;
        }
        // With parts waiting for packs A, B and A, the arrival of A moves the first and third to
        // answered in that order and leaves B waiting.
        answered.push_back(std::move(*it));
        it = pendingLoads.erase(it);
    }
    for (const CarPendingLoad& load : answered) {
        // Only the pack and asset names are needed to load from a pack, so path and fullPath stay
        // empty.
        const PrefabDictionaryItem where{{}, load.bundleName, load.assetNameInBundle, {}};
        if (load.callback_go) load.callback_go(PackTemplates::Load(where), load.carId);
        if (load.callback_mat) load.callback_mat(PackTemplates::LoadAsset<Material>(where), load.carId);
    }
}

std::string CarPrefabLibrary::GetCarMegaskinsBundleName(CarID carID) const
{
    const CarItem* item = FindItem(carID);
    return item ? item->megaskinBundleName : std::string();
}

CarID CarPrefabLibrary::GetCarIdFromMSBundleName(const std::string& megaskinBundleName) const
{
    // Cars without megaskins hold an empty name, so without this check an empty query would match
    // the first of them.
    if (megaskinBundleName.empty()) return CarID::none;
    for (const CarItem& item : objects) {
        if (item.megaskinBundleName == megaskinBundleName) return item.carID;
    }
    return CarID::none;
}
