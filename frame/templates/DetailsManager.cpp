#include "frame/templates/DetailsManager.h"

#include "frame/assetpacks/DeliveryLoader.h"

void DetailsManager::Awake()
{
    ZUNO::Singleton<DetailsManager>::Awake();
    detailsManagerReady = true;
    DetailsManagerReady.Raise();
}

void DetailsManager::GetPrefabRerence(const BundleObject& bundleObject, const TemplateCallback& callback)
{
    const auto pack = DeliveryLoader::loadedBundles.find(kDetailsBundle);
    if (pack == DeliveryLoader::loadedBundles.end() || !pack->second) return;
    auto cached = cache.find(bundleObject.name);
    if (cached == cache.end()) {
        const CachedTemplate loaded{pack->second, pack->second->LoadObject(bundleObject.name), 0};
        cached = cache.emplace(bundleObject.name, loaded).first;
    }
    ++cached->second.references;
    if (callback) callback(cached->second.builder);
}

void DetailsManager::ReleasePrefabReference(const BundleObject& bundleObject)
{
    const auto cached = cache.find(bundleObject.name);
    if (cached == cache.end()) return;
    if (--cached->second.references <= 0) cache.erase(cached);
}

int DetailsManager::ReferenceCount(const std::string& assetName) const
{
    const auto cached = cache.find(assetName);
    return cached == cache.end() ? 0 : cached->second.references;
}
