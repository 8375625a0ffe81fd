/*
 * Looks a pack up by name among the loaded ones for IndirectReference<T>, and writes an error
 * line, when there is an engine to log to, before giving null.
 */
#include "frame/templates/IndirectReference.h"

namespace indirect_reference_detail {
const AssetBundle* ResolvePack(const std::string& assetBundleName)
{
    Engine* engine = GameHost::TryEngine();
    const bool loaded = DeliveryLoader::loadedBundles.contains(assetBundleName);
    // A pack that is downloaded but not loaded passes this test and is turned away by the lookup
    // below, with the other message.
    if (!loaded && !DeliveryLoader::AssetBundleIsDownloaded(assetBundleName)) {
        if (engine) engine->log().Error("Trying to access to unloaded asset");
        return nullptr;
    }
    const auto pack = DeliveryLoader::loadedBundles.find(assetBundleName);
    if (pack == DeliveryLoader::loadedBundles.end() || !pack->second) {
        if (engine) engine->log().Error("The key '" + assetBundleName + "' was not present in the dictionary");
        return nullptr;
    }
    return pack->second.get();
}
}  // namespace indirect_reference_detail
