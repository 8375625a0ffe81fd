#include "frame/assetpacks/DeliveryLoader.h"

#include <algorithm>
#include <sstream>

#include "frame/GameHost.h"
#include "frame/ManagerErrors.h"
#include "frame/ManagerScenes.h"
#include "platform/asset_packs.h"
#include "platform/device.h"
#include "platform/engine.h"

namespace {
AssetPackStore* Store() { return GameHost::assetPacks(); }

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

// The download conditions: no scene loading, a reachable network and the application focused.
bool SilentDownloadConditionsHold()
{
    if (ManagerScenes::isLoadingScenes) return false;
    const Device* device = GameHost::device();
    if (device && device->internetReachability() == NetworkReachability::NotReachable) return false;
    const Engine* engine = GameHost::TryEngine();
    return !engine || engine->isFocused();
}
}  // namespace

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
}

// The start-up pass: the HD packs missing from the device are listed, every install-time pack on the device is
// loaded, then the loader is ready. A later loader in the same process is ready at once.
void DeliveryLoader::Start()
{
    ManagerErrors::BreadcrumbMessage("InitializationController DeliveryLoader init");
    AssetPackStore* store = Store();
    if (bundlesAlreadyLoaded || !store) {
        ForceBundleReady();
        return;
    }
    std::vector<std::string> onDisk;
    pendingHDBundlesOnStart.clear();
    for (const std::string& name : store->PackNames()) {
        const bool onDevice = store->IsOnDevice(name);
        if (name.find(hd_assets_prefix) != std::string::npos) {
            SetHDAssetStatus(name, onDevice);
            if (!onDevice) pendingHDBundlesOnStart.push_back(name);
        }
        if (onDevice && !loadedBundles.contains(name)) onDisk.push_back(name);
    }
    if (pendingHDBundlesOnStart.empty()) hdBundlesDownloaded = true;
    Ref<DeliveryLoader> self(this);
    LoadOnDiskBundles(std::move(onDisk), [self] {
        if (self) self->ForceBundleReady();
    });
}

void DeliveryLoader::ForceBundleReady()
{
    bundlesAlreadyLoaded = true;
    BundlesLoaded.Raise();
    ManagerErrors::BreadcrumbMessage("InitializationController DeliveryLoader ready");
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
    time_start_load_bundle = GameTime();
    const auto found = loadedBundles.find(bundleName);
    if (found != loadedBundles.end()) {
        if (callback) callback(found->second);
        return;
    }
    if (loadingBundles.contains(bundleName)) {
        ManagerErrors::BreadcrumbMessage("DeliveryLoader: Bundles is loading, Enqueue Request" + bundleName);
        pendingBundles.push_back({bundleName, std::move(callback), std::move(callback_error)});
        return;
    }
    const bool onDevice = AssetBundleIsDownloaded(bundleName);
    ManagerErrors::BreadcrumbMessage("DeliveryLoader: AssetBundleIsDownloaded " + bundleName + " " +
                                     (onDevice ? "True" : "False"));
    if (onDevice && !errorBundles.contains(bundleName)) {
        loadingBundles.insert(bundleName);
        pendingBundles.push_back({bundleName, std::move(callback), std::move(callback_error)});
        std::vector<std::string> onDisk;
        for (const std::string& name : Store()->PackNames()) {
            if (!loadedBundles.contains(name) && Store()->IsOnDevice(name)) onDisk.push_back(name);
        }
        LoadOnDiskBundles(std::move(onDisk), nullptr);
        return;
    }
    if (!downloadIfNotDownloaded) return;
    loadingBundles.insert(bundleName);
    pendingBundles.push_back({bundleName, std::move(callback), std::move(callback_error)});
    if (std::find(pendingBundlesSilent.begin(), pendingBundlesSilent.end(), bundleName) == pendingBundlesSilent.end())
        pendingBundlesSilent.push_back(bundleName);
}

void DeliveryLoader::ComptueSizeOfAllHDBundles_Runtime(std::function<void(std::int64_t)> onComplete)
{
    AssetPackStore* store = Store();
    std::vector<std::shared_ptr<AssetPackOperation>> sizes;
    for (const std::string& name : store ? store->PackNames() : std::vector<std::string>{}) {
        if (name.find(hd_assets_prefix) != std::string::npos && !store->IsOnDevice(name))
            sizes.push_back(store->GetDownloadSize(name));
    }
    auto finish = [sizes, onComplete = std::move(onComplete)] {
        std::int64_t total = 0;
        for (const auto& size : sizes) {
            if (!size->isDone) return false;
            if (size->success) total += static_cast<std::int64_t>(size->sizeBytes);
        }
        if (onComplete) onComplete(total);
        return true;
    };
    if (!finish()) EveryFrameUntil(finish);
}

void DeliveryLoader::RegisterBundleBuilder(const std::string& key, BundleBuilder builder)
{
    if (builder) bundleBuilders[key] = std::move(builder);
    else bundleBuilders.erase(key);
}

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
    auto state = std::make_shared<std::pair<std::size_t, std::shared_ptr<AssetPackRequest>>>(0, nullptr);
    auto finish = [done] {
        if (done) done();
        return true;
    };
    if (!GameHost::TryEngine()) return;
    EveryFrameUntil([names = std::move(names), state, finish]() -> bool {
        auto& [index, request] = *state;
        if (request && !request->isDone) return false;
        if (request) {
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
        if (index >= names.size() || !store) return finish();
        time_start_load_bundle = GameTime();
        ManagerErrors::BreadcrumbMessage("DeliveryLoader _LoadOnDiskBundles " + names[index]);
        request = store->Retrieve(names[index]);
        return false;
    });
}

void DeliveryLoader::OnAssetBundleLoaded(std::shared_ptr<AssetBundle> bundle, const std::string& bundleName,
                                         bool isSilentDownload)
{
    if (bundle) {
        ManagerErrors::BreadcrumbMessage("DeliveryLoader OnAssetBundleLoaded finish " + bundle->name() + " " +
                                         SecondsText(GameTime() - time_start_load_bundle) + " seconds");
        ManagerErrors::SetCustomKey("Last Bundle Loaded", bundle->name());
        loadedBundles[bundle->name()] = bundle;
        if (!isSilentDownload) CheckDownloadedHDBundle(*bundle);
        const auto waiting = std::find(pendingBundlesSilent.begin(), pendingBundlesSilent.end(), bundleName);
        if (waiting != pendingBundlesSilent.end()) {
            pendingBundlesSilent.erase(waiting);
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

void DeliveryLoader::CheckDownloadedHDBundle(const AssetBundle& bundle)
{
    std::erase(pendingHDBundlesOnStart, bundle.name());
    if (pendingHDBundlesOnStart.empty()) hdBundlesDownloaded = true;
}

float DeliveryLoader::GetDownloadProgress(const std::string& bundleID)
{
    if (bundleID.empty()) return -1.0f;
    if (loadedBundles.contains(bundleID)) return 1.0f;
    if (isSilentDownloading && bundleID == silentDownloadBundle) return silentDownloadProgress;
    return -1.0f;
}

void DeliveryLoader::StartSilentDownload(const std::string& bundleName)
{
    if (pendingBundlesSilent.empty() || isSilentDownloading || !GameHost::TryEngine()) return;
    const std::string name = bundleName.empty() ? pendingBundlesSilent.front() : bundleName;
    isSilentDownloading = true;
    silentCancelRequested = false;
    silentDownloadProgress = 0.0f;
    silentDownloadBundle = name;
    silentDownloadBundleStatus.clear();
    DownloadSilenceRoutineStarted.Raise();
    RunSilentDownload(name);
}

void DeliveryLoader::CancelSilentDownload()
{
    if (isSilentDownloading) silentCancelRequested = true;
}

// Removes the pack, then fetches it again while the download conditions hold.
void DeliveryLoader::RunSilentDownload(const std::string& name)
{
    ++silentDownloadAttempts;
    AssetPackStore* store = Store();
    if (!store || !SilentDownloadConditionsHold()) {
        lastSilentDownloadError = "bundleRequestNull";
        ManagerErrors::BreadcrumbMessage("DeliveryLoader: Silent download error bundleRequest is NULL: " + name);
        FinishSilentDownload(name, nullptr);
        return;
    }
    store->Remove(name);
    std::shared_ptr<AssetPackRequest> request = store->Retrieve(name);
    EveryFrameUntil([name, request] {
        if (!request->isDone && (silentCancelRequested || !SilentDownloadConditionsHold())) {
            request->AttemptCancel();
            silentDownloadBundleStatus = silentCancelRequested ? "InterstitialInterruption" : "no_internet_error";
            FinishSilentDownload(name, nullptr);
            return true;
        }
        silentDownloadProgress = request->downloadProgress;
        if (!request->isDone) return false;
        FinishSilentDownload(name, request);
        return true;
    });
}

void DeliveryLoader::FinishSilentDownload(const std::string& name, const std::shared_ptr<AssetPackRequest>& request)
{
    const bool loaded = request && request->error.empty() && request->contents;
    if (loaded) {
        lastSilentDownloadError = "NoError";
        OnAssetBundleLoaded(BuildBundle(*request->contents), name, true);
    } else {
        if (request) lastSilentDownloadError = request->error.empty() ? "bundleRequestNull" : request->error;
        if (request) silentDownloadBundleStatus = lastSilentDownloadError;
        else if (!silentDownloadBundleStatus.empty()) lastSilentDownloadError = silentDownloadBundleStatus;
        ManagerErrors::BreadcrumbMessage("DeliveryLoader: Silent download error: " + name);
        errorBundles.insert(name);
        OnAssetBundleLoaded(nullptr, name, true);
    }
    EveryFrameUntil([] {
        silentDownloadProgress = 0.0f;
        silentDownloadBundle.clear();
        isSilentDownloading = false;
        DownloadSilenceRoutineFinished.Raise();
        return true;
    });
}
