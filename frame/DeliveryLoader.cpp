/*
 * Keeps the delivery figures of the two HD pack families and answers pack requests from the table
 * of loaded packs. The setters translate a pack name into a family and write that family's half of
 * `deliveryHdStatus`, which GetDeliveryHDStatusCode then joins into one text.
 */
#include "frame/DeliveryLoader.h"

void DeliveryLoader::Start()
{
    if (bundlesLoadedRaised) return;
    bundlesLoadedRaised = true;
    BundlesLoaded.Raise();
}

DeliveryLoader::HDBundle DeliveryLoader::GetBundleFromString(const std::string& bundleID)
{
    if (bundleID == "car_hd_assets") return HDBundle::car_hd_assets;
    if (bundleID == "hd_assets") return HDBundle::hd_assets;
    return HDBundle::error;
}

void DeliveryLoader::SetHDAssetStatus(const std::string& bundleID, bool downloaded)
{
    const HDBundle bundle = GetBundleFromString(bundleID);
    if (bundle == HDBundle::error) return;
    // Slots 0 to 2 belong to car_hd_assets and 3 to 5 to hd_assets: download status, last error,
    // error count. Status 0 means downloaded, 1 not downloaded, and the initial -1 that nothing
    // was reported.
    deliveryHdStatus[bundle == HDBundle::car_hd_assets ? 0 : 3] = downloaded ? 0 : 1;
}

void DeliveryLoader::SetHDAssetCodeError(const std::string& bundleID, const std::string& errorEnum)
{
    const HDBundle bundle = GetBundleFromString(bundleID);
    const auto index = errorIndexMap.find(errorEnum);
    if (bundle == HDBundle::error || index == errorIndexMap.end()) return;
    if (bundle == HDBundle::car_hd_assets) {
        deliveryHdStatus[1] = index->second;
        deliveryHdStatus[2] = ++carHdErrorCount;
        return;
    }
    deliveryHdStatus[4] = index->second;
    deliveryHdStatus[5] = ++hdAssetsErrorCount;
}

std::string DeliveryLoader::GetDeliveryHDStatusCode() const
{
    std::string text;
    // There are no separators: two "network_error" reports for car_hd_assets give -1, 2, 2, -1, 0,
    // 0 and so "-122-100".
    for (int value : deliveryHdStatus) text += std::to_string(value);
    return text;
}

void DeliveryLoader::LoadAssetBundle(const std::string& bundleName, BundleCallback callback,
                                     std::function<void()> callback_error, bool)
{
    const auto found = loadedBundles.find(bundleName);
    if (found != loadedBundles.end()) {
        if (callback) callback(found->second);
        return;
    }
    if (callback_error) callback_error();
}
