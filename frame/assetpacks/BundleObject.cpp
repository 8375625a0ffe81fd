/*
 * Fetches assets and places objects out of asset packs. Both kinds of request go to
 * DeliveryLoader, which may answer inside the call or frames later, so each lambda first looks at
 * the `alive` flag and does nothing once it is gone or false. What a placing needs waits in
 * `instanData` and `placedCallback` until Place reads it. One callback of each kind is kept, and a
 * later request replaces it.
 */
#include "frame/assetpacks/BundleObject.h"

#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/GameHost.h"
#include "platform/engine.h"
#include "platform/transform.h"

namespace {
constexpr const char* kDefaultBundle = "hd_assets";
}  // namespace

bool BundleObject::IsBundleDownloaded() const
{
    return DeliveryLoader::loadedBundles.contains(bundleName) || DeliveryLoader::AssetBundleIsDownloaded(bundleName);
}

void BundleObject::DownloadAssetBundle() const
{
    DeliveryLoader::LoadAssetBundle(bundleName, nullptr, nullptr, true);
}

// Leaves out the callbacks, so a request under way in this object still answers its own caller,
// though with the name copied here.
BundleObject& BundleObject::operator=(const BundleObject& other)
{
    if (this == &other) return *this;
    name = other.name;
    bundleName = other.bundleName;
    instanData = other.instanData;
    return *this;
}

void BundleObject::LoadAsset(AssetCallback callback, bool downloadBundleIfNotDownloaded, std::function<void()> onError)
{
    // Stored before the request, because a pack already loaded answers inside the call below.
    loadCallback = std::move(callback);
    DeliveryLoader::LoadAssetBundle(
        bundleName,
        [this, guard = std::weak_ptr<bool>(alive)](const std::shared_ptr<AssetBundle>& bundle) {
            const std::shared_ptr<bool> living = guard.lock();
            if (!living || !*living) return;
            // Taken out and cleared before the call, so the callback may itself start another
            // LoadAsset on this object.
            AssetCallback answer = std::move(loadCallback);
            loadCallback = nullptr;
            if (answer) answer(bundle->LoadAsset<Asset>(name));
        },
        std::move(onError), downloadBundleIfNotDownloaded);
}

void BundleObject::Instantiate(Vector3 position, Quaternion rotation, Transform* parent, std::shared_ptr<AssetBundle> bundle,
                               std::any data, PlacedCallback callback)
{
    placedCallback = std::move(callback);
    // The parent is held as a reference to its object and tested again in Place, since frames may
    // pass before the pack arrives.
    instanData.parent = parent ? Ref<GameObject>(parent->gameObject()) : Ref<GameObject>();
    instanData.position = position;
    instanData.rotation = rotation;
    instanData.data = std::move(data);
    if (bundle) {
        Place(*bundle);
        return;
    }
    // Written to the member, so the error answer and later calls name the same pack.
    if (bundleName.empty()) bundleName = kDefaultBundle;
    DeliveryLoader::LoadAssetBundle(
        bundleName,
        [this, guard = std::weak_ptr<bool>(alive)](const std::shared_ptr<AssetBundle>& loaded) {
            const std::shared_ptr<bool> living = guard.lock();
            if (living && *living) Place(*loaded);
        },
        [this, guard = std::weak_ptr<bool>(alive)] {
            const std::shared_ptr<bool> living = guard.lock();
            // An empty pack sends the failure through Place, so listeners and the caller get the
            // same null answer as for an object the pack lacks.
            if (living && *living) Place(AssetBundle(bundleName));
        },
        true);
}

void BundleObject::Instantiate(std::shared_ptr<AssetBundle> bundle, std::any data, PlacedCallback callback)
{
    Instantiate(Vector3::zero(), Quaternion{}, nullptr, std::move(bundle), std::move(data), std::move(callback));
}

void BundleObject::Instantiate(Transform& parent, std::shared_ptr<AssetBundle> bundle, std::any data,
                               PlacedCallback callback)
{
    Instantiate(parent.position(), parent.rotation(), &parent, std::move(bundle), std::move(data), std::move(callback));
}

// The pack's object is built as a template of the engine under the pack's name, so its hooks run once it is
// placed, as for any other template.
void BundleObject::Place(const AssetBundle& bundle)
{
    GameObject* copy = nullptr;
    Engine& engine = GameHost::engine();
    const TemplateBuilder* builder = bundle.LoadObject(name);
    Loaded.Raise(builder);
    if (builder) {
        const std::string templateName = bundle.name() + "/" + name;
        // Registered once per pack and object, as "hd_assets/tree" for an object "tree"; later
        // copies use the template already there.
        if (!engine.HasTemplate(templateName)) engine.RegisterTemplate(templateName, *builder);
        InstantiateParams params;
        params.position = instanData.position;
        params.rotation = instanData.rotation;
        params.parent = instanData.parent ? &instanData.parent->transform() : nullptr;
        copy = engine.Instantiate(templateName, params);
    }
    if (copy) {
        copy->SetName(name + "(Clone)");
        Instantiated.Raise(copy, instanData.data);
    } else {
        engine.log().Error("BundleObject has failed to load: " + name);
        Instantiated.Raise(nullptr, std::any());
    }
    // Both events have been raised by now; the caller's own callback comes last and may place
    // again.
    PlacedCallback answer = std::move(placedCallback);
    placedCallback = nullptr;
    if (answer) answer(copy);
}
