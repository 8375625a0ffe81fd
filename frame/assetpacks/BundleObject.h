// One asset inside one asset pack, named so that other parts can have it loaded or placed in the scene. The
// pack comes from DeliveryLoader; a pack it cannot give answers the request's error callback, when there is one.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "frame/assetpacks/AssetBundle.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/run_wide_state.h"

class Transform;

class BundleObject {
public:
    using AssetCallback = std::function<void(std::shared_ptr<Asset>)>;
    using PlacedCallback = std::function<void(GameObject*)>;

    struct InstanData {
        Ref<GameObject> parent;   // the parent transform's object
        Vector3 position;
        Quaternion rotation = Quaternion{};
        std::any data;   // handed back with the result
    };

    // The asset read out of a pack for placing (null when the pack holds none).
    static inline Event<const TemplateBuilder*> Loaded;
    // (the placed object or null, the data given to the placing call)
    static inline Event<GameObject*, std::any> Instantiated;

    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun()
    {
        Loaded.Clear();
        Instantiated.Clear();
    }
    TORVANE_RUN_WIDE_STATE(BundleObject);

    std::string name;         // the asset's name inside the pack
    std::string bundleName;   // the pack; empty means "hd_assets" when placing
    InstanData instanData;

    // Its pack is on the device (or already loaded).
    bool IsBundleDownloaded() const;
    // Asks for the pack, downloading it when it is missing; no answer.
    void DownloadAssetBundle() const;
    // Remembers the callback and asks for the pack; when the pack arrives, the asset named `name` is read out
    // of it (null when the pack holds none) and handed to the callback, which is then forgotten.
    void LoadAsset(AssetCallback callback, bool downloadBundleIfNotDownloaded, std::function<void()> onError = {});
    // Places a copy of the object `name` at the position and rotation, under the parent (may be null); bundle may
    // be given when the caller already holds the pack.
    void Instantiate(Vector3 position, Quaternion rotation, Transform* parent, std::shared_ptr<AssetBundle> bundle,
                     std::any data, PlacedCallback callback);
    // The same at the world origin, with no rotation and no parent.
    void Instantiate(std::shared_ptr<AssetBundle> bundle, std::any data, PlacedCallback callback);
    // The same at the parent's world position and rotation, under the parent.
    void Instantiate(Transform& parent, std::shared_ptr<AssetBundle> bundle, std::any data, PlacedCallback callback);

private:
    void Place(const AssetBundle& bundle);

    AssetCallback loadCallback;
    PlacedCallback placedCallback;
};
