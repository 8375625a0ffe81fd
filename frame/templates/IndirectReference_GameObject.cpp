/*
 * Finds an object template in a pack that is already loaded and, unlike IndirectReference<T>,
 * gives null without an error line.
 */
#include "frame/templates/IndirectReference_GameObject.h"

#include "frame/assetpacks/DeliveryLoader.h"

const TemplateBuilder* IndirectReference_GameObject::LoadAsset() const
{
    if (bundleName.empty() || assetName.empty()) return nullptr;
    const auto pack = DeliveryLoader::loadedBundles.find(bundleName);
    if (pack == DeliveryLoader::loadedBundles.end() || !pack->second) return nullptr;
    return pack->second->LoadObject(assetName);
}
