// Reads one library part where it is stored: a built-in template or resource by path, or an asset of a loaded pack.
// A pack's object template becomes an engine template named "<pack>/<asset>" the first time it is read, so its
// placing runs the same hooks as any other template.
#pragma once

#include <memory>

#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/GameHost.h"
#include "frame/templates/CarPrefabLibrary.h"
#include "platform/resources.h"

class GameObject;

namespace PackTemplates {
// The template's prototype, or null when it cannot be had now (no engine, pack not loaded, no such template).
const GameObject* Load(const PrefabDictionaryItem& where);

template <class T>
std::shared_ptr<T> LoadAsset(const PrefabDictionaryItem& where)
{
    if (where.bundleName.empty()) {
        Engine* engine = GameHost::TryEngine();
        return engine && !where.path.empty() ? Resources::Of(*engine).Load<T>(where.path) : nullptr;
    }
    const auto pack = DeliveryLoader::loadedBundles.find(where.bundleName);
    if (pack == DeliveryLoader::loadedBundles.end() || !pack->second) return nullptr;
    return pack->second->LoadAsset<T>(where.assetNameInBundle);
}
}  // namespace PackTemplates
