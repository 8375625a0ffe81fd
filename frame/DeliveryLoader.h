// The asset-pack loader, as far as its delivery figures go (the HD status code of the two HD pack families) and
// its table of loaded packs. Pack queries and downloads come with the asset-pack work; until then a request is
// answered from the table, and a pack the table does not hold answers the request's error callback.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frame/assetpacks/AssetBundle.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

#include "frame/Singleton.h"

class DeliveryLoader : public ZUNO::Singleton<DeliveryLoader> {
public:
    enum class HDBundle { error = -1, car_hd_assets = 0, hd_assets = 1 };
    using BundleCallback = std::function<void(const std::shared_ptr<AssetBundle>&)>;

    // Raised when the loader's packs are loaded; the graphics profile is chosen again on it.
    static inline Event<> BundlesLoaded;
    static inline bool hdBundlesDownloaded = false;   // the HD asset packs are on the device

    // The process-wide table of loaded packs, pack name to pack.
    static inline std::map<std::string, std::shared_ptr<AssetBundle>> loadedBundles;

    // A loaded pack answers callback within the call; any callback may be absent.
    static void LoadAssetBundle(const std::string& bundleName, BundleCallback callback,
                                std::function<void()> callback_error, bool downloadIfNotDownloaded);

    // Back to the state of a fresh process: no pack loaded.
    static void ResetForNewRun()
    {
        loadedBundles.clear();
        hdBundlesDownloaded = false;
    }
    TORVANE_RUN_WIDE_STATE(DeliveryLoader);

    static HDBundle GetBundleFromString(const std::string& bundleID);
    void SetHDAssetStatus(const std::string& bundleID, bool downloaded);
    void SetHDAssetCodeError(const std::string& bundleID, const std::string& errorEnum);
    // The six numbers one after the other, e.g. "-100-100" at process start.
    std::string GetDeliveryHDStatusCode() const;

    std::array<int, 6> deliveryHdStatus{-1, 0, 0, -1, 0, 0};
    std::map<std::string, int> errorIndexMap{
        {"Skip", 1}, {"network_error", 2}, {"no_internet_error", 3}, {"bundleRequestNull", 4}, {"freeze_error", 5}};
    int carHdErrorCount = 0;
    int hdAssetsErrorCount = 0;
};
