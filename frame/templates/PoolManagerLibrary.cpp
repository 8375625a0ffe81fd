/*
 * Answers prop template requests through callbacks, within the call for built-in templates and
 * loaded packs, later for the rest. GetPropPrefab walks the entries of the kind, and
 * RequestFromPack either answers or queues the request in waitingByPack and starts one load per
 * pack. The load comes back through OnBundleLoaded or OnBundleFailed, which take the whole queue
 * out before they call anyone.
 */
#include "frame/templates/PoolManagerLibrary.h"

#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/GameHost.h"
#include "platform/engine.h"

void PoolManagerLibrary::GetPropPrefab(PropType type, PrefabCallback callback)
{
    Engine* engine = GameHost::TryEngine();
    if (!engine) return;
    // Entries are copied first: a callback may add entries or ask again.
    const std::vector<PoolManagerLibraryItem> items = objects;
    for (const PoolManagerLibraryItem& item : items) {
        if (item.propID != type) continue;
        if (item.bundleName.empty()) {
            const GameObject* prefab = engine->HasTemplate(item.path) ? engine->LoadTemplate(item.path) : nullptr;
            if (callback) callback(prefab, type);
            continue;
        }
        RequestFromPack(item, type, callback);
    }
}

void PoolManagerLibrary::RequestFromPack(const PoolManagerLibraryItem& item, PropType type, PrefabCallback callback)
{
    const std::string& assetName = useHDPrefabs ? item.assetNameHD : item.assetName;
    const auto loaded = DeliveryLoader::loadedBundles.find(item.bundleName);
    if (loaded != DeliveryLoader::loadedBundles.end() && loaded->second) {
        const GameObject* prefab = TemplateFromPack(*GameHost::TryEngine(), *loaded->second, assetName);
        if (callback) callback(prefab, type);
        return;
    }
    // Queued before the load starts, so the request is found even if the load ends within the
    // call. The asset name is copied here, so a later change of useHDPrefabs does not affect a
    // request that is already waiting.
    waitingByPack[item.bundleName].push_back({assetName, type, std::move(callback)});
    // Of three requests for one absent pack, the first starts the load and the other two only join
    // the queue.
    if (packLoadStarted[item.bundleName]) return;
    packLoadStarted[item.bundleName] = true;
    // The lambdas need their own copy of the name, because item belongs to the caller's temporary
    // list, which may be gone when the load ends.
    const std::string bundleName = item.bundleName;
    DeliveryLoader::LoadAssetBundle(
        bundleName, [this, bundleName](const std::shared_ptr<AssetBundle>&) { OnBundleLoaded(bundleName); },
        [this, bundleName] { OnBundleFailed(bundleName); }, true);
}

// A pack that cannot be had answers its waiting requests with none; a later request asks for it again.
void PoolManagerLibrary::OnBundleFailed(const std::string& bundleName)
{
    // The queue and the started flag are cleared before the callbacks run. A callback that asks
    // again therefore begins a fresh load and does not grow the list being walked.
    std::vector<WaitingRequest> waiting = std::move(waitingByPack[bundleName]);
    waitingByPack.erase(bundleName);
    packLoadStarted.erase(bundleName);
    for (WaitingRequest& request : waiting) {
        if (request.callback) request.callback(nullptr, request.type);
    }
}

void PoolManagerLibrary::OnBundleLoaded(const std::string& bundleName)
{
    Engine* engine = GameHost::TryEngine();
    const auto loaded = DeliveryLoader::loadedBundles.find(bundleName);
    if (!engine || loaded == DeliveryLoader::loadedBundles.end() || !loaded->second) return;
    std::vector<WaitingRequest> waiting = std::move(waitingByPack[bundleName]);
    waitingByPack.erase(bundleName);
    packLoadStarted.erase(bundleName);
    for (WaitingRequest& request : waiting) {
        const GameObject* prefab = TemplateFromPack(*engine, *loaded->second, request.assetName);
        if (request.callback) request.callback(prefab, request.type);
    }
}

const GameObject* PoolManagerLibrary::TemplateFromPack(Engine& engine, const AssetBundle& bundle,
                                                       const std::string& assetName)
{
    // Pack "props" with asset "cone" gives "props/cone", the same form PackTemplates::Load uses.
    // Once that name is registered, the pack's object is not read again.
    const std::string templateName = bundle.name() + "/" + assetName;
    if (!engine.HasTemplate(templateName)) {
        const TemplateBuilder* builder = bundle.LoadObject(assetName);
        if (!builder) return nullptr;
        engine.RegisterTemplate(templateName, *builder);
    }
    return engine.LoadTemplate(templateName);
}
