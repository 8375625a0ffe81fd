// The asset-pack loader: the one component that knows the packs. It keeps the process-wide table of loaded packs,
// answers requests for a pack (at once, later when the pack has loaded, or never when it can be had no way), loads
// every install-time pack on the device when it starts, and fetches packs in the background one at a time (the
// silent download, driven above all by the megaskin queue). Packs come from the platform's pack store attached to
// the game host; without one no pack is ever loaded and every request that could download is dropped.
//
// A retrieved pack is data: content registers the builder that turns a pack's files into its assets and object
// templates. The loader also keeps the delivery figures (the HD status code of the two HD pack families).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/assetpacks/AssetBundle.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

#include "frame/Singleton.h"

struct AssetPackContents;
struct AssetPackRequest;

class DeliveryLoader : public ZUNO::Singleton<DeliveryLoader> {
public:
    enum class HDBundle { error = -1, car_hd_assets = 0, hd_assets = 1 };
    using BundleCallback = std::function<void(const std::shared_ptr<AssetBundle>&)>;
    // Fills a pack's assets and templates from its files. Content registers one per kind of pack under its own
    // key (a null builder removes it); every builder sees every pack that loads, in key order. Registrations
    // outlive a fresh run, as the content that made them does.
    using BundleBuilder = std::function<void(AssetBundle&, const AssetPackContents&)>;

    struct PendingBundle {
        std::string bundleName;
        BundleCallback callback;
        std::function<void()> callback_error;
    };

    static constexpr const char* hd_assets_prefix = "hd_assets";

    // The process-wide table of loaded packs, pack name to pack; written only by OnAssetBundleLoaded.
    static inline std::map<std::string, std::shared_ptr<AssetBundle>> loadedBundles;

    // The one way to get a pack. A loaded pack answers within the call; a pack on the device is loaded and answers
    // later; a missing pack waits for a silent download when downloading is allowed and is dropped otherwise
    // (neither callback ever runs). Any callback may be absent.
    static void LoadAssetBundle(const std::string& bundleName, BundleCallback callback,
                                std::function<void()> callback_error, bool downloadIfNotDownloaded);
    // The store's answer whether the pack is on the device; false without a store.
    static bool AssetBundleIsDownloaded(const std::string& bundleName);
    static bool IsLoadingBundle() { return !loadingBundles.empty(); }
    // Completion of every load and download, with the pack or none for a failure.
    static void OnAssetBundleLoaded(std::shared_ptr<AssetBundle> bundle, const std::string& bundleName,
                                    bool isSilentDownload);

    // Starts the background download of the named pack, or of the first waiting one when the name is empty;
    // nothing while one runs or when no pack waits.
    static void StartSilentDownload(const std::string& bundleName);
    // A running background download fails on its next frame ("InterstitialInterruption").
    static void CancelSilentDownload();
    // -1 for an empty name or a pack neither loaded nor downloading now, 1 for a loaded pack, else the download's
    // progress 0..1.
    static float GetDownloadProgress(const std::string& bundleID);
    static const std::string& GetDownloadStatus() { return silentDownloadBundleStatus; }

    // The download size of every HD pack not on the device, summed once the store has answered for each.
    static void ComptueSizeOfAllHDBundles_Runtime(std::function<void(std::int64_t)> onComplete);

    static void RegisterBundleBuilder(const std::string& key, BundleBuilder builder);

    // Raised when the loader becomes ready (its start-up pass over the packs has ended); the graphics profile is
    // chosen on it.
    static inline Event<> BundlesLoaded;
    static inline Event<> DownloadSilenceRoutineStarted;
    static inline Event<> DownloadSilenceRoutineFinished;
    // No HD pack is missing any more.
    static inline bool hdBundlesDownloaded = false;
    // The start-up pass finished once in this process; cleared by the settings' download offer.
    static inline bool bundlesAlreadyLoaded = false;
    // The settings' download offer asked for the next start-up pass.
    static inline bool settingsPlacement = false;
    // The background download: its pack ("" when none runs), its status name ("" while fine) and progress.
    static inline std::string silentDownloadBundle;
    static inline std::string silentDownloadBundleStatus;
    static inline float silentDownloadProgress = 0.0f;
    static inline bool isSilentDownloading = false;
    static inline std::string lastSilentDownloadError = "NoError";
    static inline int silentDownloadAttempts = 0;

    // Back to the state of a fresh process: no pack loaded, nothing waiting.
    static void ResetForNewRun();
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

    // Packs waiting for a background download, in the order they were asked for.
    static const std::vector<std::string>& PendingSilentBundles() { return pendingBundlesSilent; }
    // Packs whose background download failed in this run.
    static const std::set<std::string>& ErrorBundles() { return errorBundles; }

protected:
    void Start() override;

private:
    static void LoadOnDiskBundles(std::vector<std::string> names, std::function<void()> done);
    static void CallPendingBundles(const std::shared_ptr<AssetBundle>& bundle, const std::string& bundleName);
    static void CheckDownloadedHDBundle(const AssetBundle& bundle);
    static std::shared_ptr<AssetBundle> BuildBundle(const AssetPackContents& contents);
    static void RunSilentDownload(const std::string& name);
    static void FinishSilentDownload(const std::string& name, const std::shared_ptr<AssetPackRequest>& request);
    void ForceBundleReady();

    static inline std::vector<PendingBundle> pendingBundles;
    static inline std::vector<std::string> pendingBundlesSilent;
    static inline std::set<std::string> loadingBundles;
    static inline std::set<std::string> errorBundles;
    static inline std::vector<std::string> pendingHDBundlesOnStart;
    static inline std::map<std::string, BundleBuilder> bundleBuilders;
    static inline bool silentCancelRequested = false;
    static inline double time_start_load_bundle = 0.0;
};
