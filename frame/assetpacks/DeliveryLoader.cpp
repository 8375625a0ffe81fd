/*
 * Brings asset packs into memory, from the device or by download, and answers those who asked for
 * them. The start-up pass runs from Initialize through StartUp, RetryBundleDownload and
 * StartUpPass: it loads what the device has, downloads missing packs and ends in ForceBundleReady.
 * Later requests enter through LoadAssetBundle, and packs missing then are queued for Update to
 * download silently. Both paths meet in OnAssetBundleLoaded, which fills `loadedBundles` and
 * answers `pendingBundles`. `startUpPassRunning` and `isSilentDownloading` keep the two kinds of
 * download from running at the same time.
 */
#include "frame/assetpacks/DeliveryLoader.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "frame/DateTimeText.h"
#include "frame/GameHost.h"
#include "frame/InitializationController.h"
#include "frame/TimeDataInfo.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frame/assetpacks/ui/UIBundleDownloadPopup.h"
#include "frame/assetpacks/ui/UIBundleDownloadProgress.h"
#include "frame/ManagerErrors.h"
#include "frame/ManagerScenes.h"
#include "platform/asset_packs.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "world/quality/SilentBenchManager.h"

namespace {
AssetPackStore* Store() { return GameHost::assetPacks(); }

// Answers 0 without an engine, so time spans measured there come out as 0.
double GameTime()
{
    Engine* engine = GameHost::TryEngine();
    return engine ? engine->time().time() : 0.0;
}

// Runs `step` between frames until it answers true; nothing without an engine.
void EveryFrameUntil(std::function<bool()> step)
{
    Engine* engine = GameHost::TryEngine();
    if (!engine) return;
    // A step that answers false moves itself, with its captures, into the next post. The engine is
    // looked up again each time, so the chain ends quietly when it is gone.
    engine->mainThread().Post([step = std::move(step)]() mutable {
        if (!step()) EveryFrameUntil(std::move(step));
    });
}

std::string SecondsText(double seconds)
{
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// Without a device object the network counts as present.
bool DeliveryLoaderOnline()
{
    const Device* device = GameHost::device();
    return !device || device->internetReachability() != NetworkReachability::NotReachable;
}

// Finds the text anywhere in the name, not only at its start, so a name with words in front of it
// counts too.
bool DeliveryLoaderIsHdPack(const std::string& name) { return name.find(DeliveryLoader::hd_assets_prefix) != std::string::npos; }

bool DeliveryLoaderContains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

using LoaderError = DeliveryLoader::DeliveryLoaderError;
// Read in both directions, first match first. Several rows may share a value, so the name to be
// reported must stand first: bundle_unavailable is written as "bundle_unavailable" and not as
// "pack_not_found", although both texts read back to it.
const std::pair<const char*, LoaderError> kDeliveryLoaderCodes[] = {
    {"NoError", LoaderError::NoError},
    {"app_unavailable", LoaderError::app_unavailable},
    {"bundle_unavailable", LoaderError::bundle_unavailable},
    {"network_error", LoaderError::network_error},
    {"access_denied", LoaderError::access_denied},
    {"insufficient_storage", LoaderError::insufficient_storage},
    {"AssetBundleLoadingError", LoaderError::AssetBundleLoadingError},
    {"canceled", LoaderError::canceled},
    {"internal_error", LoaderError::internal_error},
    {"play_store_not_found", LoaderError::play_store_not_found},
    {"NetworkUnrestricted", LoaderError::NetworkUnrestricted},
    {"app_not_owned", LoaderError::app_not_owned},
    {"freeze_error", LoaderError::freeze_error},
    {"no_internet_error", LoaderError::no_internet_error},
    {"bundleRequestNull", LoaderError::bundleRequestNull},
    {"SilentError", LoaderError::SilentError},
    {"InterstitialInterruption", LoaderError::InterstitialInterruption},
    {"Skip", LoaderError::Skip},
    // The local store's own names.
    {"pack_not_found", LoaderError::bundle_unavailable},
    {"integrity_error", LoaderError::AssetBundleLoadingError},
};
}  // namespace

// An empty code means success and an unknown one becomes internal_error, so a new store code still
// counts as a failure.
DeliveryLoader::DeliveryLoaderError DeliveryLoader::ErrorFromStoreCode(const std::string& code)
{
    if (code.empty()) return DeliveryLoaderError::NoError;
    for (const auto& [name, value] : kDeliveryLoaderCodes) {
        if (code == name) return value;
    }
    return DeliveryLoaderError::internal_error;
}

// A value without a row is written as its number, so the answer is not empty.
std::string DeliveryLoader::ErrorName(DeliveryLoaderError code)
{
    for (const auto& [name, value] : kDeliveryLoaderCodes) {
        if (value == code) return name;
    }
    return std::to_string(static_cast<int>(code));
}

// The loader's own list comes first. Without one, the store's names serve as on-demand packs with
// a build size of 0, which gives the progress bar no weights and the skip button no waiting time.
// The list is returned as a copy, so a caller that keeps pointers into it must keep the copy too.
std::vector<BundleConfigData> DeliveryLoader::ConfiguredPacks()
{
    const DeliveryLoader* loader = instance();
    if (loader && !loader->assetPackConfig.bundleModes.empty()) return loader->assetPackConfig.bundleModes;
    std::vector<BundleConfigData> packs;
    const AssetPackStore* store = Store();
    for (const std::string& name : store ? store->PackNames() : std::vector<std::string>{})
        packs.emplace_back(name, AssetDeliveryMode::OnDemand);
    return packs;
}

// Without a store and a pack list no name can reach a store, so none is refused.
bool DeliveryLoader::IsConfiguredPack(const std::string& bundleName)
{
    const std::vector<BundleConfigData> packs = ConfiguredPacks();
    if (packs.empty() && !Store()) return true;
    return std::any_of(packs.begin(), packs.end(), [&](const BundleConfigData& pack) { return pack.bundleName == bundleName; });
}

// Asked before a silent download starts and again on its later steps, so a scene load, a lost
// network or a lost focus also ends one under way. Without an engine the game counts as focused.
bool DeliveryLoader::CheckSilentDownloadConditions()
{
    if (ManagerScenes::isLoadingScenes || !DeliveryLoaderOnline()) return false;
    const Engine* engine = GameHost::TryEngine();
    return !engine || engine->isFocused();
}

// Builders given to RegisterBundleBuilder stay registered; the state of packs, queues, silent
// downloads and figures starts again.
void DeliveryLoader::ResetForNewRun()
{
    loadedBundles.clear();
    BundlesLoaded.Clear();
    DownloadSilenceRoutineStarted.Clear();
    DownloadSilenceRoutineFinished.Clear();
    hdBundlesDownloaded = false;
    bundlesAlreadyLoaded = false;
    settingsPlacement = false;
    silentDownloadBundle.clear();
    silentDownloadBundleStatus.clear();
    silentDownloadProgress = 0.0f;
    isSilentDownloading = false;
    lastSilentDownloadError = "NoError";
    silentDownloadAttempts = 0;
    pendingBundles.clear();
    pendingBundlesSilent.clear();
    loadingBundles.clear();
    errorBundles.clear();
    pendingHDBundlesOnStart.clear();
    silentCancelRequested = false;
    analyticsData.clear();
    silentDownloadStatus = "-1";
    forceRemoveBundles = false;
    forceDownloadHDBundles = false;
    upgradingSessionCleaned = false;
    startUpPassRunning = false;
    startListsBuilt = false;
    lastSilentDownloadTime = 0.0f;
    silentDownloadTime = 0.0f;
}

void DeliveryLoader::Initialize(std::function<void()> onInitialize)
{
    // A second call during the pass is dropped together with its callback. ForceBundleReady clears
    // the flag, after which a new call is taken.
    if (initializing) return;
    ManagerErrors::BreadcrumbMessage("InitializationController DeliveryLoader init");
    initializing = true;
    _onInitialize = std::move(onInitialize);
    initialTime = GameTime();
    StartRoutine(StartUp());
}

// After an app update (not the first run) every pack leaves the device once per process, as after a saved-game
// reset; a pass that already ended in this process makes the loader ready at once.
Routine DeliveryLoader::StartUp()
{
    const bool updated = TimeDataInfo::upgradingSession() && !TimeDataInfo::firstSession && !upgradingSessionCleaned;
    if (updated || forceRemoveBundles) {
        // Cleared before the wait, so a removal asked for while this one runs is kept for the next
        // start.
        forceRemoveBundles = false;
        // Without the stamp CheckDownloadRetryTime answers true, so the packs removed here may be
        // downloaded again in the same pass.
        DeleteLastDownloadRetryTime();
        co_await RemovePacks();
        upgradingSessionCleaned = true;
    }
    if (bundlesAlreadyLoaded || !Store()) {
        // No pass follows here, so the metrics are set to their defaults with sending switched
        // off, and the waiting start-up is answered directly.
        SetDownloadMetric(DeliveryStatus::in_cooldown);
        ForceBundleReady();
        co_return;
    }
    ManagerErrors::BreadcrumbMessage("DeliveryLoader Retry: DeleteBundlesAndRetryBundleDownload - INIT");
    RetryBundleDownload(0.01f);
}

Routine DeliveryLoader::RemovePacks()
{
    co_await NextFrame{};
    for (const BundleConfigData& pack : ConfiguredPacks()) {
        // Read again for each pack, because frames pass while a removal runs.
        AssetPackStore* store = Store();
        if (!store) co_return;
        ManagerErrors::BreadcrumbMessage("DeliveryLoader _Google_DeleteAssetBundles " + pack.bundleName);
        const std::shared_ptr<AssetPackOperation> removal = store->Remove(pack.bundleName);
        while (!removal->isDone) co_await NextFrame{};
    }
}

// Builds both lists from what the device holds now, so it must run again after packs have come or
// gone. HD packs come from the pack list, megaskin packs from their manager. The names of the
// latter are taken only when configured, since the start-up pass walks the configured packs and
// would not reach others.
void DeliveryLoader::BuildStartLists()
{
    startListsBuilt = true;
    pendingHDBundlesOnStart.clear();
    pendingMegaskinsBundlesOnStart.clear();
    const std::vector<BundleConfigData> packs = ConfiguredPacks();
    for (const BundleConfigData& pack : packs) {
        if (!DeliveryLoaderIsHdPack(pack.bundleName)) continue;
        const bool onDevice = AssetBundleIsDownloaded(pack.bundleName);
        SetHDAssetStatus(pack.bundleName, onDevice);
        if (!onDevice && !DeliveryLoaderContains(pendingHDBundlesOnStart, pack.bundleName))
            pendingHDBundlesOnStart.push_back(pack.bundleName);
    }
    const ManagerMegaskinsLoader* megaskins = ManagerMegaskinsLoader::instance();
    for (const std::string& name : megaskins ? megaskins->GetPendingMegaskinBundles() : std::vector<std::string>{}) {
        if (IsConfiguredPack(name) && !AssetBundleIsDownloaded(name) &&
            !DeliveryLoaderContains(pendingMegaskinsBundlesOnStart, name))
            pendingMegaskinsBundlesOnStart.push_back(name);
    }
}

void DeliveryLoader::RetryBundleDownload(float retryTime)
{
    // Asked from inside the running pass (a silent dialog code): the new pass starts once this one has ended.
    if (startUpPassRunning) {
        // The reference lets the posted call do nothing when the loader is gone by then. If the
        // pass is still running, the call comes back here and posts itself once more.
        const Ref<DeliveryLoader> self(*this);
        engine().mainThread().Post([self, retryTime] {
            if (self) self->RetryBundleDownload(retryTime);
        });
        return;
    }
    BuildStartLists();
    for (const auto* list : {&pendingHDBundlesOnStart, &pendingMegaskinsBundlesOnStart}) {
        for (const std::string& name : *list) engine().log().Info("#DeliveryLoader pendingDownloadBundlesOnStart " + name);
    }
    // Everything counted for an earlier pass goes back to the start. The build-time size must be
    // 0, or ComputeSizeOfAllHDBundles_BuildTime would hand back the old total and leave the
    // progress slots cleared below empty.
    downloadingIndex = 0;
    pendingDownloadBundlesFileSize_buildtime = 0;
    pendingDownloadBundlesFileSize_runtime = 0;
    downloadError = false;
    previousDownloadSuccessful = true;
    // Two missing HD packs and one missing megaskin pack make 3, which is also the number of
    // progress slots.
    bundlesToDownload = static_cast<int>(pendingHDBundlesOnStart.size() + pendingMegaskinsBundlesOnStart.size());
    downloadCodeError = DeliveryLoaderError::NoError;
    bundleDownloadProgress.clear();
    bundleDownloadNormalizedValue.clear();
    if (bundlesToDownload == 0) SetDownloadMetric(DeliveryStatus::already_downloaded);
    StopRoutine(retryCoroutine);
    // Set before the routine starts, so no silent download can slip in during the frame and the
    // delay it waits first.
    startUpPassRunning = true;
    retryCoroutine = StartRoutine(StartUpPass(retryTime));
}

Routine DeliveryLoader::StartUpPass(float retryTime)
{
    co_await NextFrame{};
    co_await WaitForSeconds{retryTime};
    ManagerErrors::BreadcrumbMessage("DeliveryLoader LoadAndDownloadInitBundles");
    downloadError = false;
    // Shared with the callback, which runs in a later frame and must still have a place to write
    // if this routine has been stopped.
    auto loaded = std::make_shared<bool>(false);
    // Device packs come first: each HD pack loaded here leaves the missing list, and the download
    // loop below skips what is loaded.
    LoadOnDiskBundles(PacksToLoadFromDevice(), [loaded] { *loaded = true; });
    while (!*loaded) co_await NextFrame{};
    // HD packs loaded ahead of the pass (with the sound pack, say) were not counted then: none missing is HD present.
    if (pendingHDBundlesOnStart.empty()) hdBundlesDownloaded = true;
    // Downloads need the retry time to have passed or an app update in this session; otherwise the
    // pass only loads what the device has.
    if (CheckDownloadRetryTime() || TimeDataInfo::upgradingSession()) {
        for (const BundleConfigData& pack : ConfiguredPacks()) {
            const std::string& name = pack.bundleName;
            // One failed or skipped download ends the loop, so the remaining packs are not tried
            // in this pass.
            if (downloadError) {
                ManagerErrors::BreadcrumbMessage("DeliveryLoader LoadAndDownloadInitBundles DownloadErrorDetected " + name);
                break;
            }
            if (loadedBundles.contains(name) || pack.deliveryMode != AssetDeliveryMode::OnDemand ||
                AssetBundleIsDownloaded(name))
                continue;
            const bool megaskin = DeliveryLoaderContains(pendingMegaskinsBundlesOnStart, name);
            // HD packs are downloaded only at benchmark state 2, while a pending megaskin pack
            // comes whatever the benchmark said.
            const bool hd = SilentBenchManager::benchmarkState == 2 && DeliveryLoaderIsHdPack(name);
            if (!previousDownloadSuccessful || !(hd || megaskin)) continue;
            ManagerErrors::BreadcrumbMessage("DeliveryLoader LoadAndDownloadInitBundles Bundle OnDemand not Downloaded " +
                                             name + " Is Downloaded  <color=orange>False</color> ");
            SetDownloadMetric(DeliveryStatus::download_attempted);
            if (megaskin) ManagerMegaskinsLoader::OnMSBundleStartDelivery.Raise(name);
            co_await DownloadOnStart(name);
            // Reads `downloadCodeError` as this download left it, so it must come before the next
            // download.
            ProcessDownload(name);
            ManagerErrors::BreadcrumbMessage("DeliveryLoader LoadAndDownloadInitBundles Bundle Downloaded End <color=orange>" +
                                             name + "</color> ");
        }
    } else if (!hdBundlesDownloaded) {
        SetDownloadMetric(DeliveryStatus::in_cooldown);
    }
    previousDownloadSuccessful = true;
    SetDownloadRetryTime();
    // Reads `hdBundlesDownloaded`, so it must follow all loading and downloading of the pass.
    ProcessAttempt();
    // Cleared before ForceBundleReady, whose listeners may ask for packs; while it is set
    // StartSilentDownload refuses.
    startUpPassRunning = false;
    // A failed download waits for the dialog's choice; without a dialog the game goes on without the pack.
    if (!downloadError || !popUpError) ForceBundleReady();
}

// One start-up download: the pack leaves the device, then comes again with its progress on the bar. No progress
// for more than 10 s, or no network, ends it; the skip button shows once when it takes longer than a quarter
// second per megabyte of the missing HD packs.
Routine DeliveryLoader::DownloadOnStart(std::string name)
{
    while (isSilentDownloading) co_await NextFrame{};
    // Counts from 1, so the first download writes progress slot 0.
    ++downloadingIndex;
    if (AssetPackStore* store = Store()) {
        const std::shared_ptr<AssetPackOperation> removal = store->Remove(name);
        while (!removal->isDone) co_await NextFrame{};
    }
    // One bar serves all downloads of the pass; it is made for the first and destroyed in
    // ForceBundleReady.
    if (!progressBar && engine().HasTemplate(progressBarPrefab)) {
        GameObject* bar = engine().Instantiate(progressBarPrefab, {});
        progressBar = bar ? bar->GetComponent<UIBundleDownloadProgress>() : nullptr;
    }
    // Runs after the removal, so this pack counts as missing. The sizes may arrive frames later,
    // and until then the bar's message stays blank.
    ComptueSizeOfAllHDBundles_Runtime(nullptr);
    downloadTimeOut = GetDownloadTimeOut(ComputeSizeOfAllHDBundles_BuildTime());
    // Progress starts from -1 so that a first reading of 0 already counts as movement.
    float elapsed = 0.0f, frozen = 0.0f, lastProgress = -1.0f;
    std::string message = " ";
    ManagerErrors::BreadcrumbMessage("DeliveryLoader Google_DownloadBundleRoutine RetrieveAssetBundleAsync ");
    AssetPackStore* store = Store();
    startUpRequest = store ? store->Retrieve(name) : nullptr;
    // This copy keeps the request alive across the frames, whatever becomes of the member.
    const std::shared_ptr<AssetPackRequest> request = startUpRequest;
    bool cancelled = false;
    while (request && !request->isDone && request->status != AssetPackStatus::Failed) {
        const float progress = request->downloadProgress;
        if (downloadingIndex - 1 < static_cast<int>(bundleDownloadProgress.size()))
            bundleDownloadProgress[downloadingIndex - 1] = progress;
        const float overall = GetDownloadProgress();
        if (pendingDownloadBundlesFileSize_runtime > 0) {
            const auto total = pendingDownloadBundlesFileSize_runtime;
            // With 0.25 done of 200 MB the text is " 50.0MB / 200.0MB". The fraction comes from
            // the build-time weights and the total from the store, so the figure is an estimate.
            message = " " + BytesToMegabytesFormat(static_cast<std::int64_t>(overall * static_cast<double>(total))) +
                      " / " + BytesToMegabytesFormat(total);
        }
        if (progressBar) progressBar->UpdateProgress(overall * 100.0f, message);
        co_await NextFrame{};
        const float frame = engine().time().deltaTime();
        // Any change counts as movement, and only an unbroken stretch without one adds up to a
        // freeze.
        if (request->downloadProgress != lastProgress) {
            frozen = 0.0f;
            lastProgress = request->downloadProgress;
        } else {
            frozen += frame;
        }
        elapsed += frame;
        // A lost network is checked first, so it is reported as such even when the progress has
        // also stood still too long.
        if (!DeliveryLoaderOnline()) downloadCodeError = DeliveryLoaderError::no_internet_error;
        else if (frozen > kFreezeSeconds) downloadCodeError = DeliveryLoaderError::freeze_error;
        if (downloadCodeError != DeliveryLoaderError::NoError) {
            request->AttemptCancel();
            cancelled = true;
            break;
        }
        // The wish is used up here, so one press opens one dialog. The download goes on behind the
        // dialog, and a code put into `downloadCodeError` meanwhile stops it at the check above.
        if (wantToSkip) {
            wantToSkip = false;
            // Without a dialog to confirm it, a skip is confirmed at once.
            UIBundleDownloadPopup* dialog = ShowDialog();
            if (!dialog) {
                downloadCodeError = DeliveryLoaderError::Skip;
                request->AttemptCancel();
                cancelled = true;
                break;
            }
            dialog->SetSkipMessage("Skip message");
        }
        // With a timeout of 100 the button shows just after 100 seconds, and moving the time to
        // 200 closes the window so this does not run again. A timeout of 0 leaves no window, so
        // the button does not show for packs under 4 MB in total.
        if (elapsed > static_cast<float>(downloadTimeOut) && elapsed < 2.0f * static_cast<float>(downloadTimeOut)) {
            if (progressBar) progressBar->ShowSkipButton();
            elapsed = 2.0f * static_cast<float>(downloadTimeOut);
        }
    }
    startUpRequest = nullptr;
    // There was no store or it gave no request, so there is no store code to read and the code is
    // set here.
    if (!request) {
        downloadCodeError = DeliveryLoaderError::bundleRequestNull;
        DownloadError(name);
        co_return;
    }
    // After a cancel the reason chosen in the loop stands; the store's own code for the cancelled
    // request must not replace it.
    if (!cancelled && !request->error.empty()) downloadCodeError = ErrorFromStoreCode(request->error);
    // A retrieval that ends without a pack and without a code is an internal error, never a success.
    if (downloadCodeError == DeliveryLoaderError::NoError && (!request->isDone || !request->contents))
        downloadCodeError = DeliveryLoaderError::internal_error;
    if (downloadCodeError == DeliveryLoaderError::NoError) {
        previousDownloadSuccessful = true;
        // The last argument marks this as not silent, so the pack is taken off the missing HD
        // list.
        OnAssetBundleLoaded(BuildBundle(*request->contents), name, false);
        co_return;
    }
    // A skip answers the waiting requests with their error and ends the downloads like a failure,
    // but shows no error dialog.
    if (downloadCodeError == DeliveryLoaderError::Skip) {
        OnAssetBundleLoaded(nullptr, name, false);
        previousDownloadSuccessful = false;
        downloadError = true;
        co_return;
    }
    DownloadError(name);
}

// Expects `downloadCodeError` to be set already, since the dialog shows it. If the dialog appears,
// `popUpError` is set and StartUpPass holds back ForceBundleReady; otherwise the pass finishes by
// itself.
void DeliveryLoader::DownloadError(const std::string& name)
{
    ManagerErrors::BreadcrumbMessage("DeliveryLoader Google_DownloadBundleRoutine ErrorHandling " + name);
    OnAssetBundleLoaded(nullptr, name, false);
    if (progressBar) progressBar->UpdateProgress(0.0f, "");
    previousDownloadSuccessful = false;
    downloadError = true;
    if (UIBundleDownloadPopup* dialog = ShowDialog()) dialog->SetError(downloadCodeError);
}

// One dialog at most: the one on screen goes before the new one comes.
UIBundleDownloadPopup* DeliveryLoader::ShowDialog()
{
    if (popUpError) engine().Destroy(popUpError->gameObject());
    popUpError = nullptr;
    // Without the template the answer is null and no `popUpError` remains, so callers must be able
    // to go on without the player's choice.
    if (!engine().HasTemplate(errorPopupPrefab)) return nullptr;
    GameObject* dialog = engine().Instantiate(errorPopupPrefab, {});
    popUpError = dialog ? dialog->GetComponent<UIBundleDownloadPopup>() : nullptr;
    return popUpError.get();
}

// Also gives each progress slot its weight, its pack's share of the total: missing HD packs of 300
// MB and 100 MB get 0.75 and 0.25. A total above 0 is kept until a new pass or ForceBundleReady
// clears it, so weights and timeout stay the same while packs arrive one by one.
std::int64_t DeliveryLoader::ComputeSizeOfAllHDBundles_BuildTime()
{
    if (pendingDownloadBundlesFileSize_buildtime > 0) return pendingDownloadBundlesFileSize_buildtime;
    if (bundlesToDownload == 0) return 0;
    std::vector<const BundleConfigData*> missing;
    std::int64_t total = 0;
    // Kept in a variable because `missing` holds pointers into it.
    const std::vector<BundleConfigData> packs = ConfiguredPacks();
    for (const BundleConfigData& pack : packs) {
        if (pack.deliveryMode != AssetDeliveryMode::OnDemand || !DeliveryLoaderIsHdPack(pack.bundleName) ||
            AssetBundleIsDownloaded(pack.bundleName))
            continue;
        missing.push_back(&pack);
        total += pack.fileSize_buildime;
    }
    bundleDownloadProgress.assign(static_cast<std::size_t>(bundlesToDownload), 0.0f);
    bundleDownloadNormalizedValue.assign(static_cast<std::size_t>(bundlesToDownload), 0.0f);
    // With a total of 0 the weights stay 0, which avoids dividing by zero.
    for (std::size_t slot = 0; slot < missing.size() && slot < bundleDownloadNormalizedValue.size() && total > 0; ++slot)
        bundleDownloadNormalizedValue[slot] = static_cast<float>(static_cast<double>(missing[slot]->fileSize_buildime) / total);
    pendingDownloadBundlesFileSize_buildtime = total;
    return total;
}

// With weights 0.75 and 0.25, a finished first pack and a second at 0.4 give 0.75 + 0.1 = 0.85.
// Before the slots exist the answer is 0.
float DeliveryLoader::GetDownloadProgress() const
{
    float overall = 0.0f;
    for (std::size_t slot = 0; slot < bundleDownloadProgress.size() && slot < bundleDownloadNormalizedValue.size(); ++slot)
        overall += bundleDownloadProgress[slot] * bundleDownloadNormalizedValue[slot];
    return overall;
}

// Whole seconds, rounded down: 200 MB gives 50, 3 MB gives 0.75 and so 0.
int DeliveryLoader::GetDownloadTimeOut(std::int64_t sizeBytes)
{
    return static_cast<int>(static_cast<double>(sizeBytes) / 1024.0 / 1024.0 * 0.25);
}

float DeliveryLoader::BytesToMegabytes(std::int64_t bytes)
{
    return static_cast<float>(static_cast<double>(bytes) / 1024.0 / 1024.0);
}

std::string DeliveryLoader::BytesToMegabytesFormat(std::int64_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1fMB", static_cast<double>(BytesToMegabytes(bytes)));
    return text;
}

// Once a code is set the download is ending, so a late press of the skip button has no effect.
void DeliveryLoader::SetWantToSkip(bool value)
{
    if (downloadCodeError == DeliveryLoaderError::NoError) wantToSkip = value;
}

// The stamp is invariant ISO 8601 local time; a stamp an older version wrote in the culture's form still reads.
bool DeliveryLoader::CheckDownloadRetryTime() const
{
    // True means a download may be tried. A forced download, missing prefs, no stamp and an
    // unreadable stamp all allow it, so only a stamp that reads well and is too recent holds
    // downloads back.
    if (forceDownloadHDBundles) return true;
    const Prefs* prefs = GameHost::prefs();
    if (!prefs || !prefs->HasKey(lastDownloadRetryTimeStr)) return true;
    DateTime stamp;
    if (!DateTimeText::TryParse(prefs->GetString(lastDownloadRetryTimeStr), stamp)) return true;
    // A UTC stamp is first turned into local time, then the current time is given the stamp's
    // kind, so both sides of the subtraction are on the same clock.
    if (stamp.Kind() == DateTimeKind::Utc) stamp = stamp.ToLocalTime();
    const DateTime now = DateTime::Now();
    return (DateTime::SpecifyKind(now, stamp.Kind()) - stamp).TotalHours() >= downloadRetryTime;
}

void DeliveryLoader::SetDownloadRetryTime()
{
    if (Prefs* prefs = GameHost::prefs()) {
        prefs->SetString(lastDownloadRetryTimeStr, DateTimeText::ToSaveText(DateTime::Now()));
        prefs->Save();
    }
    // Later passes in this process are no longer held back by the stamp just written; it counts
    // for the next process.
    forceDownloadHDBundles = true;
}

void DeliveryLoader::DeleteLastDownloadRetryTime()
{
    if (Prefs* prefs = GameHost::prefs()) prefs->DeleteKey(lastDownloadRetryTimeStr);
}

void DeliveryLoader::ForceBundleReady()
{
    // Packs have come or gone since the lists were built, so they and the counts are made new
    // before anyone is told.
    BuildStartLists();
    bundlesToDownload = static_cast<int>(pendingHDBundlesOnStart.size() + pendingMegaskinsBundlesOnStart.size());
    downloadingIndex = 0;
    pendingDownloadBundlesFileSize_buildtime = 0;
    pendingDownloadBundlesFileSize_runtime = 0;
    if (progressBar) engine().Destroy(progressBar->gameObject());
    progressBar = nullptr;
    InitializationController::mainControllersStatus[0] = 0;
    // Both flags change before the callback and the event, so code reached from them sees a loader
    // that has finished. `bundlesAlreadyLoaded` makes a later StartUp in this process skip the
    // pass.
    initializing = false;
    bundlesAlreadyLoaded = true;
    FinishInitialize(PluginState::READY, _onInitialize);
    BundlesLoaded.Raise();
    ManagerErrors::BreadcrumbMessage("InitializationController DeliveryLoader ready");
}

// Packs asked for with downloading allowed come one at a time once the loader is ready, whenever the download
// conditions hold; a pack whose download failed in this run comes again only when it is named again.
void DeliveryLoader::Update()
{
    if (initialized() && !startUpPassRunning) StartNextWaitingDownload();
}

// The conditions read the network state from the system, so they are asked only when a pack is waiting.
void DeliveryLoader::StartNextWaitingDownload()
{
    if (isSilentDownloading) return;
    const auto next = std::find_if(pendingBundlesSilent.begin(), pendingBundlesSilent.end(),
                                   [](const std::string& name) { return !errorBundles.contains(name); });
    if (next == pendingBundlesSilent.end() || !CheckSilentDownloadConditions()) return;
    StartSilentDownload(*next);
}

std::string DeliveryLoader::DataIdName(DeliveryDataIDs id)
{
    // Indexed by the enum's value, so the texts must stand in the order of DeliveryDataIDs.
    static const char* const names[] = {"delivery_skip",          "delivery_placement",     "delivery_time",
                                        "delivery_download_success", "delivery_bundle_status", "tpf_delivering_avr",
                                        "tpf_delivering_dev",     "tpf_delivering_max"};
    return names[static_cast<int>(id)];
}

// Figures are sent only for an attempted download on a device the benchmark did not rate SD.
void DeliveryLoader::SetDownloadMetric(DeliveryStatus status)
{
    // Puts the figures back to their defaults first, so nothing of an earlier attempt remains when
    // a new status is set.
    InitializeMetrics();
    sendAnalytics = status == DeliveryStatus::download_attempted && SilentBenchManager::benchmarkState != 1;
}

void DeliveryLoader::InitializeMetrics()
{
    AddParameter(DeliveryDataIDs::delivery_skip, false);
    // Made a std::string on purpose: std::any keeps the exact type, and a bare literal would be
    // stored as a const char*, which a cast to std::string does not read.
    AddParameter(DeliveryDataIDs::delivery_placement, std::string("unknown"));
    AddParameter(DeliveryDataIDs::delivery_time, -1);
    // Starts as an int and becomes a bool in ProcessAttempt, so whoever reads the value must allow
    // for both types.
    AddParameter(DeliveryDataIDs::delivery_download_success, -1);
    const std::vector<BundleConfigData> packs = ConfiguredPacks();
    const bool extraMissing = std::any_of(packs.begin(), packs.end(), [](const BundleConfigData& pack) {
        return pack.bundleName.find("extra_") != std::string::npos && !AssetBundleIsDownloaded(pack.bundleName);
    });
    // "downloaded" also stands when no configured pack has "extra_" in its name.
    silentDownloadStatus = extraMissing ? "not_initiated" : "downloaded";
}

void DeliveryLoader::AddParameter(DeliveryDataIDs id, std::any data)
{
    analyticsData[DataIdName(id)] = std::move(data);
}

void DeliveryLoader::ProcessDownload(const std::string& assetBundleName)
{
    if (!sendAnalytics) return;
    // Only a skip writes its time here; for other outcomes ProcessAttempt writes the time at the
    // end of the pass, and it overwrites this one as well. Both count whole seconds since
    // Initialize, so 12.7 is stored as 12.
    if (downloadCodeError == DeliveryLoaderError::Skip) {
        AddParameter(DeliveryDataIDs::delivery_skip, true);
        AddParameter(DeliveryDataIDs::delivery_time, static_cast<int>(GameTime() - initialTime));
    }
    SetHDAssetCodeError(assetBundleName, ErrorName(downloadCodeError));
}

void DeliveryLoader::ProcessAttempt()
{
    if (!sendAnalytics) return;
    // A start from the settings wins over an app update, and what is neither is named as a start
    // after the cooldown.
    const char* placement = settingsPlacement                    ? "graphic_settings"
                            : TimeDataInfo::upgradingSession() ? "initial"
                                                               : "initial_after_cooldown";
    AddParameter(DeliveryDataIDs::delivery_placement, std::string(placement));
    AddParameter(DeliveryDataIDs::delivery_time, static_cast<int>(GameTime() - initialTime));
    AddParameter(DeliveryDataIDs::delivery_download_success, hdBundlesDownloaded);
}

// Compares whole names, unlike the HD test above, so other HD packs have no place in the status
// code.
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
    // The status holds three numbers per pack: 0 to 2 for car_hd_assets and 3 to 5 for hd_assets,
    // in the order missing (1) or present (0), last code, count of codes.
    deliveryHdStatus[bundle == HDBundle::car_hd_assets ? 0 : 3] = downloaded ? 0 : 1;
}

void DeliveryLoader::SetHDAssetCodeError(const std::string& bundleID, const std::string& errorEnum)
{
    const HDBundle bundle = GetBundleFromString(bundleID);
    const auto index = errorIndexMap.find(errorEnum);
    // A pack or code without an entry changes nothing, not even the count.
    if (bundle == HDBundle::error || index == errorIndexMap.end()) return;
    if (bundle == HDBundle::car_hd_assets) {
        deliveryHdStatus[1] = index->second;
        deliveryHdStatus[2] = ++carHdErrorCount;
        return;
    }
    deliveryHdStatus[4] = index->second;
    deliveryHdStatus[5] = ++hdAssetsErrorCount;
}

// Joined without separators: 0, 0, 0, 1, 3, 1 becomes "000131". A value of 10 or more takes two
// places and moves the ones after it.
std::string DeliveryLoader::GetDeliveryHDStatusCode() const
{
    std::string text;
    for (int value : deliveryHdStatus) text += std::to_string(value);
    return text;
}

bool DeliveryLoader::AssetBundleIsDownloaded(const std::string& bundleName)
{
    const AssetPackStore* store = Store();
    return store && store->IsOnDevice(bundleName);
}

void DeliveryLoader::LoadAssetBundle(const std::string& bundleName, BundleCallback callback,
                                     std::function<void()> callback_error, bool downloadIfNotDownloaded)
{
    // Set for each request, and again by LoadOnDiskBundles for each pack it reads; it is used only
    // for the seconds in the breadcrumb.
    time_start_load_bundle = GameTime();
    const auto found = loadedBundles.find(bundleName);
    // A loaded pack answers inside this call, so callers must have their own state ready before
    // they ask.
    if (found != loadedBundles.end()) {
        if (callback) callback(found->second);
        return;
    }
    if (!IsConfiguredPack(bundleName)) {
        ManagerErrors::BreadcrumbMessage("DeliveryLoader: not a configured pack " + bundleName);
        if (callback_error) callback_error();
        return;
    }
    // The pack is already being read or waits for its download. The request joins the queue and
    // gets the same answer as the first one, whether or not it allowed downloading itself.
    if (loadingBundles.contains(bundleName)) {
        ManagerErrors::BreadcrumbMessage("DeliveryLoader: Bundles is loading, Enqueue Request" + bundleName);
        pendingBundles.push_back({bundleName, std::move(callback), std::move(callback_error)});
        return;
    }
    const bool onDevice = AssetBundleIsDownloaded(bundleName);
    ManagerErrors::BreadcrumbMessage("DeliveryLoader: AssetBundleIsDownloaded " + bundleName + " " +
                                     (onDevice ? "True" : "False"));
    // A pack whose silent download failed in this run is not read from the device, even if the
    // store reports it there; it takes the download path below.
    if (onDevice && !errorBundles.contains(bundleName)) {
        loadingBundles.insert(bundleName);
        // Queued before the pass starts, because the answer reaches the caller only through
        // CallPendingBundles. The pass reads every pack on the device that is not loaded yet, so
        // one request may bring in others too.
        pendingBundles.push_back({bundleName, std::move(callback), std::move(callback_error)});
        LoadOnDiskBundles(PacksToLoadFromDevice(), nullptr);
        return;
    }
    if (!downloadIfNotDownloaded) {
        if (callback_error) callback_error();
        return;
    }
    // The mark stays until OnAssetBundleLoaded removes it, so requests made during the wait join
    // this one and the pack stands in the silent queue only once.
    loadingBundles.insert(bundleName);
    pendingBundles.push_back({bundleName, std::move(callback), std::move(callback_error)});
    if (!DeliveryLoaderContains(pendingBundlesSilent, bundleName)) pendingBundlesSilent.push_back(bundleName);
}

// Every configured pack not yet loaded that is installed with the app or on the device, in list order.
std::vector<std::string> DeliveryLoader::PacksToLoadFromDevice()
{
    std::vector<std::string> names;
    for (const BundleConfigData& pack : ConfiguredPacks()) {
        if (loadedBundles.contains(pack.bundleName)) continue;
        if (pack.deliveryMode == AssetDeliveryMode::InstallTime || AssetBundleIsDownloaded(pack.bundleName))
            names.push_back(pack.bundleName);
    }
    return names;
}

void DeliveryLoader::ComptueSizeOfAllHDBundles_Runtime(std::function<void(std::int64_t)> onComplete)
{
    AssetPackStore* store = Store();
    std::vector<std::shared_ptr<AssetPackOperation>> sizes;
    for (const std::string& name : store ? store->PackNames() : std::vector<std::string>{}) {
        if (name.find(hd_assets_prefix) != std::string::npos && !store->IsOnDevice(name))
            sizes.push_back(store->GetDownloadSize(name));
    }
    // Polled until every size has arrived, adding up from 0 each time; a size that failed counts
    // as nothing. When there is nothing to wait for, the callback runs inside this call.
    auto finish = [sizes, onComplete = std::move(onComplete)] {
        std::int64_t total = 0;
        for (const auto& size : sizes) {
            if (!size->isDone) return false;
            if (size->success) total += static_cast<std::int64_t>(size->sizeBytes);
        }
        // Looked up only now, since the loader may have gone while the sizes were on their way.
        if (DeliveryLoader* loader = instance()) loader->pendingDownloadBundlesFileSize_runtime = total;
        if (onComplete) onComplete(total);
        return true;
    };
    if (!finish()) EveryFrameUntil(finish);
}

// An empty builder removes the one registered under the key, and a new one replaces it.
void DeliveryLoader::RegisterBundleBuilder(const std::string& key, BundleBuilder builder)
{
    if (builder) bundleBuilders[key] = std::move(builder);
    else bundleBuilders.erase(key);
}

// Each registered builder runs on each pack, so a builder must cope with contents it has nothing
// to add from. The bundle takes its name from the contents, and that name becomes its key in
// `loadedBundles`.
std::shared_ptr<AssetBundle> DeliveryLoader::BuildBundle(const AssetPackContents& contents)
{
    auto bundle = std::make_shared<AssetBundle>(contents.name);
    for (const auto& [key, builder] : bundleBuilders) builder(*bundle, contents);
    return bundle;
}

// One pack after the other, in pack-list order; a pack loaded meanwhile (another pass) is skipped. A builder that
// throws is caught per pack and the pass goes on.
void DeliveryLoader::LoadOnDiskBundles(std::vector<std::string> names, std::function<void()> done)
{
    // The place in the list and the request under way. They are held by pointer because the step's
    // own captures are constant and must carry progress from frame to frame.
    auto state = std::make_shared<std::pair<std::size_t, std::shared_ptr<AssetPackRequest>>>(0, nullptr);
    auto finish = [done] {
        if (done) done();
        return true;
    };
    if (!GameHost::TryEngine()) return;
    EveryFrameUntil([names = std::move(names), state, finish]() -> bool {
        auto& [index, request] = *state;
        // Each step either waits for the request under way, or takes its result and starts the
        // next one, so one pack is read at a time.
        if (request && !request->isDone) return false;
        if (request) {
            // The index moves on before the pack is built, so a builder that throws does not make
            // the pass read the same pack again.
            const std::string& name = names[index++];
            try {
                OnAssetBundleLoaded(request->contents ? BuildBundle(*request->contents) : nullptr, name, false);
            } catch (const std::exception& error) {
                ManagerErrors::BreadcrumbMessage("DeliveryLoader _LoadOnDiskBundles ERROR " + name + " " + error.what());
            }
            request = nullptr;
        }
        while (index < names.size() && loadedBundles.contains(names[index])) ++index;
        AssetPackStore* store = Store();
        // The pass also ends when the store is gone, and `done` still runs, so StartUpPass does
        // not wait for ever.
        if (index >= names.size() || !store) return finish();
        time_start_load_bundle = GameTime();
        ManagerErrors::BreadcrumbMessage("DeliveryLoader _LoadOnDiskBundles " + names[index]);
        request = store->Retrieve(names[index]);
        return false;
    });
}

// All ways of loading end here, with a null bundle for failure. The order matters: the pack enters
// `loadedBundles` and leaves `loadingBundles` before the waiting callbacks run, so a callback that
// asks for the same pack is answered at once, or starts a new request after a failure.
void DeliveryLoader::OnAssetBundleLoaded(std::shared_ptr<AssetBundle> bundle, const std::string& bundleName,
                                         bool isSilentDownload)
{
    if (bundle) {
        ManagerErrors::BreadcrumbMessage("DeliveryLoader OnAssetBundleLoaded finish " + bundle->name() + " " +
                                         SecondsText(GameTime() - time_start_load_bundle) + " seconds");
        ManagerErrors::SetCustomKey("Last Bundle Loaded", bundle->name());
        loadedBundles[bundle->name()] = bundle;
        if (!isSilentDownload) CheckDownloadedHDBundle(*bundle);
        // Only a pack that has arrived leaves the silent queue; one that failed stays and is
        // passed over by StartNextWaitingDownload through `errorBundles`.
        const auto waiting = std::find(pendingBundlesSilent.begin(), pendingBundlesSilent.end(), bundleName);
        if (waiting != pendingBundlesSilent.end()) {
            pendingBundlesSilent.erase(waiting);
            // Has an effect only when a pack came from the device outside the start-up pass. At
            // the end of a silent download `isSilentDownloading` is still set, and Update starts
            // the next one.
            StartSilentDownload({});
        }
    } else {
        ManagerErrors::BreadcrumbMessage("DeliveryLoader OnAssetBundleLoaded Failed " + bundleName);
    }
    loadingBundles.erase(bundleName);
    CallPendingBundles(bundle, bundleName);
}

void DeliveryLoader::CallPendingBundles(const std::shared_ptr<AssetBundle>& bundle, const std::string& bundleName)
{
    // The requests are moved out before any is answered, because a callback may call
    // LoadAssetBundle, which adds to `pendingBundles` and would break a loop still walking it.
    std::vector<PendingBundle> answered;
    for (auto it = pendingBundles.begin(); it != pendingBundles.end();) {
        if (it->bundleName != bundleName) {
            ++it;
            continue;
        }
        answered.push_back(std::move(*it));
        it = pendingBundles.erase(it);
    }
    for (const PendingBundle& pending : answered) {
        if (bundle && pending.callback) pending.callback(bundle);
        if (!bundle && pending.callback_error) pending.callback_error();
    }
}

// Before the start lists exist (a pack asked for ahead of the start-up pass) nothing is known of the HD packs.
void DeliveryLoader::CheckDownloadedHDBundle(const AssetBundle& bundle)
{
    if (!startListsBuilt) return;
    std::erase(pendingHDBundlesOnStart, bundle.name());
    // With two HD packs missing, the first to arrive shortens the list and the second empties it
    // and sets the flag.
    if (pendingHDBundlesOnStart.empty()) hdBundlesDownloaded = true;
}

// Answers 1 for a loaded pack and 0 to 1 for the one being downloaded silently. A pack still
// waiting in the queue gives -1, the same as an unknown one.
float DeliveryLoader::GetDownloadProgress(const std::string& bundleID)
{
    if (bundleID.empty()) return -1.0f;
    if (loadedBundles.contains(bundleID)) return 1.0f;
    if (isSilentDownloading && bundleID == silentDownloadBundle) return silentDownloadProgress;
    return -1.0f;
}

void DeliveryLoader::StartSilentDownload(const std::string& bundleName)
{
    // The start-up pass owns the store's request until it ends.
    if (pendingBundlesSilent.empty() || isSilentDownloading || startUpPassRunning || !GameHost::TryEngine()) return;
    // An empty name means the front of the queue. A named pack needs the queue to hold something
    // too, but need not be in it itself.
    const std::string name = bundleName.empty() ? pendingBundlesSilent.front() : bundleName;
    // Set before the event and the run, so a listener that asks for a download here is refused and
    // there is only one at a time.
    isSilentDownloading = true;
    silentCancelRequested = false;
    silentDownloadProgress = 0.0f;
    silentDownloadTime = 0.0f;
    silentDownloadBundle = name;
    silentDownloadBundleStatus.clear();
    DownloadSilenceRoutineStarted.Raise();
    RunSilentDownload(name);
}

void DeliveryLoader::CancelSilentDownload()
{
    // Only leaves a mark; the running step sees it in a later frame and cancels there.
    if (isSilentDownloading) silentCancelRequested = true;
}

// Removes the pack, then fetches it again while the download conditions hold.
void DeliveryLoader::RunSilentDownload(const std::string& name)
{
    ++silentDownloadAttempts;
    AssetPackStore* store = Store();
    if (!store || !CheckSilentDownloadConditions()) {
        lastSilentDownloadError = "bundleRequestNull";
        ManagerErrors::BreadcrumbMessage("DeliveryLoader: Silent download error bundleRequest is NULL: " + name);
        // The status text was cleared at the start, so with no request FinishSilentDownload leaves
        // the error set above as it is.
        FinishSilentDownload(name, nullptr);
        return;
    }
    store->Remove(name);
    std::shared_ptr<AssetPackRequest> request = store->Retrieve(name);
    EveryFrameUntil([name, request] {
        // A request that is already done is taken even if a cancel or a lost network comes in the
        // same frame. An end that nobody asked for is recorded as "no_internet_error", also when a
        // scene load or lost focus caused it.
        if (!request->isDone && (silentCancelRequested || !CheckSilentDownloadConditions())) {
            request->AttemptCancel();
            silentDownloadBundleStatus = silentCancelRequested ? "InterstitialInterruption" : "no_internet_error";
            FinishSilentDownload(name, nullptr);
            return true;
        }
        silentDownloadProgress = request->downloadProgress;
        if (!request->isDone) {
            silentDownloadTime += GameHost::engine().time().deltaTime();
            return false;
        }
        FinishSilentDownload(name, request);
        return true;
    });
}

void DeliveryLoader::FinishSilentDownload(const std::string& name, const std::shared_ptr<AssetPackRequest>& request)
{
    // The request must have ended without an error and also brought contents; an end without
    // either is recorded below as "bundleRequestNull".
    const bool loaded = request && request->error.empty() && request->contents;
    lastSilentDownloadTime = silentDownloadTime;
    if (loaded) {
        lastSilentDownloadError = "NoError";
        silentDownloadStatus = "NoError";
        OnAssetBundleLoaded(BuildBundle(*request->contents), name, true);
    } else {
        if (request) lastSilentDownloadError = request->error.empty() ? "bundleRequestNull" : request->error;
        // Without a request the reason travels the other way, from the status text written at the
        // cancel into the last error.
        if (request) silentDownloadBundleStatus = lastSilentDownloadError;
        else if (!silentDownloadBundleStatus.empty()) lastSilentDownloadError = silentDownloadBundleStatus;
        silentDownloadStatus = lastSilentDownloadError;
        ManagerErrors::BreadcrumbMessage("DeliveryLoader: Silent download error: " + name);
        // Entered before the waiting requests are answered, so what they do in their error
        // callbacks already meets the pack as failed.
        errorBundles.insert(name);
        OnAssetBundleLoaded(nullptr, name, true);
    }
    // The flag falls only in a later step, so no callback run above can start another silent
    // download. It is cleared before the event, so a listener of that event can.
    EveryFrameUntil([] {
        silentDownloadProgress = 0.0f;
        silentDownloadBundle.clear();
        isSilentDownloading = false;
        DownloadSilenceRoutineFinished.Raise();
        return true;
    });
}
