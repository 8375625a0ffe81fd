// The asset-pack loader: the one component that knows the packs. It keeps the process-wide table of loaded packs,
// answers requests for a pack (at once, later when the pack has loaded, or never when it can be had no way), loads
// every install-time pack on the device when it starts, and fetches packs in the background one at a time (the
// silent download, driven above all by the megaskin queue). Packs come from the platform's pack store attached to
// the game host; without one no pack is ever loaded and every request that could download is dropped.
//
// A retrieved pack is data: content registers the builder that turns a pack's files into its assets and object
// templates. The loader also keeps the delivery figures (the HD status code of the two HD pack families).
//
// It is a start-up service: `Initialize` removes every pack after an app update, loads the packs on the device and,
// when 12 hours have passed since the previous start-up pass (or the app was updated), downloads the missing HD
// packs (on devices the benchmark rated HD) and the missing megaskin packs of the player's cars before it reports
// ready. Only names in the configured pack list reach the store.
#pragma once

#include <any>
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
#include "platform/routine.h"
#include "platform/run_wide_state.h"

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "frame/assetpacks/DeliveryConfigScriptableObject.h"

struct AssetPackContents;
struct AssetPackRequest;
class UIBundleDownloadPopup;
class UIBundleDownloadProgress;

class DeliveryLoader : public ZUNO::Singleton<DeliveryLoader>, public ManagerableBase {
public:
    // The codes of a failed download; 1 to 13 are the store's delivery codes.
    enum class DeliveryLoaderError {
        NoError = 0, app_unavailable = 1, bundle_unavailable = 2, network_error = 3, access_denied = 4,
        insufficient_storage = 7, AssetBundleLoadingError = 8, canceled = 9, internal_error = 10,
        play_store_not_found = 11, NetworkUnrestricted = 12, app_not_owned = 13, freeze_error = 30,
        no_internet_error = 31, bundleRequestNull = 32, SilentError = 90, InterstitialInterruption = 91, Skip = 100
    };
    // The outcome of a start-up pass, for the delivery figures.
    enum class DeliveryStatus { already_downloaded = 0, in_cooldown = 1, not_valid = 2, download_attempted = 3 };
    // The delivery figures' keys: each member's name is an analytics parameter key.
    enum class DeliveryDataIDs {
        delivery_skip = 0, delivery_placement = 1, delivery_time = 2, delivery_download_success = 3,
        delivery_bundle_status = 4, tpf_delivering_avr = 5, tpf_delivering_dev = 6, tpf_delivering_max = 7
    };
    static std::string DataIdName(DeliveryDataIDs id);

    // The store's code text as a loader code: an empty text is no error, an unknown one `internal_error`.
    static DeliveryLoaderError ErrorFromStoreCode(const std::string& code);
    static std::string ErrorName(DeliveryLoaderError code);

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
    static constexpr const char* lastDownloadRetryTimeStr = "LastDownloadRetryTime";
    static constexpr float kFreezeSeconds = 10.0f;

    // The process-wide table of loaded packs, pack name to pack; written only by OnAssetBundleLoaded.
    static inline std::map<std::string, std::shared_ptr<AssetBundle>> loadedBundles;

    // The one way to get a pack. A loaded pack answers within the call; a pack on the device is loaded and answers
    // later; a missing pack waits for a silent download when downloading is allowed, and otherwise (or when the
    // name is not in the configured pack list) its error callback runs. Any callback may be absent.
    static void LoadAssetBundle(const std::string& bundleName, BundleCallback callback,
                                std::function<void()> callback_error, bool downloadIfNotDownloaded);
    // A pack outside the configured list is refused before any store call: its error callback runs.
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

    // The configured pack list: the loader's own when it has one, else the store's packs in manifest order.
    static std::vector<BundleConfigData> ConfiguredPacks();
    static bool IsConfiguredPack(const std::string& bundleName);

    // The start-up service. Ready once the start-up pass has ended (or at once when it already ended in this
    // process); a failed start-up download waits for the player's choice in the error dialog.
    bool CanInitialize() override { return !initializing && !initialized(); }
    void Initialize(std::function<void()> onInitialize) override;
    // Starts a start-up pass after `retryTime` seconds of game time.
    void RetryBundleDownload(float retryTime);
    // Ends the start-up pass and makes the loader ready.
    void ForceBundleReady();
    // The 12-hour rule: true when the rule is lifted for the process, the stamp is missing or unreadable, or
    // `downloadRetryTime` hours have passed since it.
    bool CheckDownloadRetryTime() const;
    void SetDownloadRetryTime();
    static void DeleteLastDownloadRetryTime();
    static bool CheckSilentDownloadConditions();
    // Taken only while no download error is set.
    void SetWantToSkip(bool value);
    void SetDownloadCodeError(DeliveryLoaderError codeError) { downloadCodeError = codeError; }
    DeliveryLoaderError DownloadCodeError() const { return downloadCodeError; }
    // Overall progress of the start-up downloads, 0..1.
    float GetDownloadProgress() const;
    static int GetDownloadTimeOut(std::int64_t sizeBytes);
    static float BytesToMegabytes(std::int64_t bytes);
    static std::string BytesToMegabytesFormat(std::int64_t bytes);
    static bool IsStartUpPassRunning() { return startUpPassRunning; }

    DeliveryConfigScriptableObject assetPackConfig;
    double downloadRetryTime = 12.0;
    int downloadTimeOut = 0;
    bool downloadError = false;
    bool previousDownloadSuccessful = true;
    int bundlesToDownload = 0;
    int downloadingIndex = 0;
    std::int64_t pendingDownloadBundlesFileSize_buildtime = 0;
    std::int64_t pendingDownloadBundlesFileSize_runtime = 0;
    std::vector<std::string> pendingMegaskinsBundlesOnStart;
    std::vector<float> bundleDownloadProgress;
    std::vector<float> bundleDownloadNormalizedValue;
    // The progress bar and the dialog of the start-up download (templates). Without a dialog template a failed
    // or skipped download does not wait for the player: the game goes on without the pack.
    std::string progressBarPrefab = "P_UI_UIBundleDownloadProgress";
    std::string errorPopupPrefab = "P_UI_UIBundleDownloadPopup";
    Ref<UIBundleDownloadProgress> progressBar;
    Ref<UIBundleDownloadPopup> popUpError;

    // Remove every pack at the next start-up (the saved-game reset).
    static inline bool forceRemoveBundles = false;
    // The 12-hour rule is lifted for the rest of the process.
    static inline bool forceDownloadHDBundles = false;
    // The removal after an app update has been done in this process.
    static inline bool upgradingSessionCleaned = false;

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
    static inline float lastSilentDownloadTime = 0.0f;
    static inline float silentDownloadTime = 0.0f;   // game-clock seconds spent so far on the current one
    static inline int silentDownloadAttempts = 0;

    // Back to the state of a fresh process: no pack loaded, nothing waiting.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(DeliveryLoader);

    // The delivery figures the analytics hub sends with its start event; reset at each recorded status.
    static inline std::map<std::string, std::any> analyticsData;
    // The last background download's final code name ("-1" before any).
    static inline std::string silentDownloadStatus = "-1";
    bool sendAnalytics = false;
    void SetDownloadMetric(DeliveryStatus status);
    void InitializeMetrics();
    static void AddParameter(DeliveryDataIDs id, std::any data);
    void ProcessDownload(const std::string& assetBundleName);
    void ProcessAttempt();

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
    void Update() override;

private:
    static void LoadOnDiskBundles(std::vector<std::string> names, std::function<void()> done);
    static std::vector<std::string> PacksToLoadFromDevice();
    void BuildStartLists();
    Routine StartUp();
    Routine StartUpPass(float retryTime);
    Routine DownloadOnStart(std::string name);
    Routine RemovePacks();
    void DownloadError(const std::string& name);
    static void StartNextWaitingDownload();
    UIBundleDownloadPopup* ShowDialog();
    std::int64_t ComputeSizeOfAllHDBundles_BuildTime();
    static void CallPendingBundles(const std::shared_ptr<AssetBundle>& bundle, const std::string& bundleName);
    static void CheckDownloadedHDBundle(const AssetBundle& bundle);
    static std::shared_ptr<AssetBundle> BuildBundle(const AssetPackContents& contents);
    static void RunSilentDownload(const std::string& name);
    static void FinishSilentDownload(const std::string& name, const std::shared_ptr<AssetPackRequest>& request);

    bool initializing = false;
    double initialTime = 0.0;
    static inline bool startUpPassRunning = false;
    static inline bool startListsBuilt = false;
    std::function<void()> _onInitialize;
    DeliveryLoaderError downloadCodeError = DeliveryLoaderError::NoError;
    bool wantToSkip = false;
    std::shared_ptr<AssetPackRequest> startUpRequest;
    RoutineHandle retryCoroutine;

    static inline std::vector<PendingBundle> pendingBundles;
    static inline std::vector<std::string> pendingBundlesSilent;
    static inline std::set<std::string> loadingBundles;
    static inline std::set<std::string> errorBundles;
    static inline std::vector<std::string> pendingHDBundlesOnStart;
    static inline std::map<std::string, BundleBuilder> bundleBuilders;
    static inline bool silentCancelRequested = false;
    static inline double time_start_load_bundle = 0.0;
};
