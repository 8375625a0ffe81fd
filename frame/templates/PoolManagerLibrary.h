// The prop template library: for every prop kind, where its standard and HD templates are stored. A template
// without a pack is one of the engine's built-in templates and is answered within the call; a template in an
// asset pack is answered within the call when the pack is loaded, otherwise once the pack has loaded
// (OnBundleLoaded), every waiting request of that pack in arrival order.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "world/props/PropType.h"

class AssetBundle;
class Engine;
class GameObject;

struct PoolManagerLibraryItem {
    PropType propID = PropType::None;
    std::string path;         // built-in template name, used when bundleName is empty
    std::string bundleName;   // asset pack holding the templates; empty for a built-in template
    std::string assetName;    // the standard template inside the pack
    std::string assetNameHD;  // the HD template inside the pack
};

class PoolManagerLibrary {
public:
    // The template (may be null) and the kind it was asked for.
    using PrefabCallback = std::function<void(const GameObject*, PropType)>;

    // Answered once per entry of the kind; a kind without an entry is never answered.
    void GetPropPrefab(PropType type, PrefabCallback callback);
    // The pack has arrived: answers its waiting requests in order.
    void OnBundleLoaded(const std::string& bundleName);

    std::vector<PoolManagerLibraryItem> objects;
    bool useHDPrefabs = false;

private:
    struct WaitingRequest {
        std::string assetName;
        PropType type = PropType::None;
        PrefabCallback callback;
    };
    void OnBundleFailed(const std::string& bundleName);
    const GameObject* TemplateFromPack(Engine& engine, const AssetBundle& bundle, const std::string& assetName);
    void RequestFromPack(const PoolManagerLibraryItem& item, PropType type, PrefabCallback callback);

    std::map<std::string, std::vector<WaitingRequest>> waitingByPack;
    std::map<std::string, bool> packLoadStarted;
};
