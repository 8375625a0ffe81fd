/*
 * Tracks which asset packs are on the device, fetches the ones that are not and hands out their
 * checked contents. Public calls return a request or operation at once and finish it later, so
 * callers watch isDone. Retrieve leads to Load for a pack already placed, to StartTransfer for a
 * real download, or to Download, which plays one out over a configured delay; when they succeed,
 * both of these go through Place to Load. Queued work keeps pointers into the settings' manifest,
 * so the manifest must stay unchanged while the store lives. The Open functions build those
 * settings from the folders on disk.
 */
#include <map>
#include <set>
#include <utility>

#include "platform/asset_packs.h"
#include "platform/asset_packs/pack_install.h"
#include "platform/asset_packs/pack_transfer.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/main_thread.h"

namespace {
constexpr const char* kAssetPacksTag = "AssetPacks";
// The limit Load passes for reading one pack file: 256 shifted left by 20 bits is 268,435,456
// bytes, or 256 MiB.
constexpr std::uint64_t kPackFileMaxBytes = std::uint64_t{256} << 20;

constexpr double kPackSizeQuerySeconds = 5.0;

// The local store. A pack is installed when its folder matches the manifest, file by file; a held-back pack is on
// the device only once downloaded. Work re-posts itself each drain until it is due, and a guard flag drops it once
// the store is gone. With an install folder, downloads are real (PackTransfer) and land there.
class LocalAssetPacks final : public AssetPackStore {
public:
    LocalAssetPacks(MainThreadQueue& queue, Logger& logger, LocalAssetPackStoreSettings values)
        : mainThread(queue), log(logger), settings(std::move(values))
    {
        if (Downloads()) PrepareInstallFolder();
        for (const AssetPackManifestEntry& pack : settings.manifest.packs) {
            const bool installed = pack.deliveryMode == AssetDeliveryMode::InstallTime;
            // An explicit onDevice setting wins over the delivery mode; without one, only an
            // install-time pack may use the app's copy. A pack that is held back or fails the size
            // check can still be found in the install folder, so onDevice set to false does not
            // hide a copy downloaded earlier.
            if (Settings(pack.name).onDevice.value_or(installed) && IsInstalled(pack, settings.packsFolder)) {
                Place(pack.name, settings.packsFolder);
            } else if (Downloads() && IsInstalled(pack, settings.installFolder)) {
                Place(pack.name, settings.installFolder);
            }
        }
    }
    // The flag falls before the transfers are destroyed, so a completion callback that runs during
    // or after their destruction sees false and leaves the store alone.
    ~LocalAssetPacks() override
    {
        *alive = false;
        transfers.clear();
    }

    bool TransferUnderWay() const override { return !transfers.empty(); }

    std::vector<std::string> PackNames() const override
    {
        std::vector<std::string> names;
        for (const AssetPackManifestEntry& pack : settings.manifest.packs) names.push_back(pack.name);
        return names;
    }

    bool IsOnDevice(const std::string& packName) const override { return onDevice.contains(packName); }

    // The request comes back unfinished on every path, even for an unknown pack, whose failure is
    // posted to the queue. A caller can therefore treat all results alike and wait for isDone.
    std::shared_ptr<AssetPackRequest> Retrieve(const std::string& packName) override
    {
        auto request = std::make_shared<AssetPackRequest>();
        const AssetPackManifestEntry* pack = settings.manifest.Find(packName);
        if (!pack) {
            After(0.0, [request] { Finish(*request, "pack_not_found"); });
            return request;
        }
        if (IsOnDevice(packName)) {
            request->status = AssetPackStatus::Loading;
            // The captured pack points into settings.manifest. After drops the work once the store
            // is gone, so the pointer is not followed when the manifest no longer exists.
            After(0.0, [this, request, pack] { Load(*request, *pack); });
            return request;
        }
        request->status = AssetPackStatus::Retrieving;
        const LocalPackSettings packSettings = Settings(pack->name);
        // A configured failure takes the request to Download even when real downloads are on,
        // because that is where packSettings.failure is reported.
        if (Downloads() && packSettings.failure.empty()) {
            After(packSettings.delaySeconds, [this, request, pack] { StartTransfer(request, *pack); });
            return request;
        }
        Download(request, *pack, Now());
        return request;
    }

    std::shared_ptr<AssetPackOperation> Remove(const std::string& packName) override
    {
        auto operation = std::make_shared<AssetPackOperation>();
        // Success means the pack was on the device when the work ran, not when Remove was called.
        // Files are deleted only for a pack placed in the install folder; one from the app's
        // folder is just forgotten, and a later retrieval can place it again.
        After(0.0, [this, operation, packName] {
            operation->success = onDevice.erase(packName) > 0;
            const auto found = folders.find(packName);
            if (found != folders.end() && Downloads() && found->second == settings.installFolder) {
                const FileResult removed = Files::DeleteDirectory(PackInstall::PackFolder(settings.installFolder, packName));
                if (!removed) log.Error("Asset pack " + packName + ": " + removed.error, kAssetPacksTag);
            }
            if (found != folders.end()) folders.erase(found);
            operation->isDone = true;
        });
        return operation;
    }

    std::shared_ptr<AssetPackOperation> GetDownloadSize(const std::string& packName) override
    {
        auto operation = std::make_shared<AssetPackOperation>();
        const AssetPackManifestEntry* pack = settings.manifest.Find(packName);
        // The services are asked only about packs the manifest knows. An unknown name falls
        // through to the posted work, which sets isDone and leaves success as it was created.
        if (pack && FromServices()) {
            AskSizeOfServices(operation, *pack);
            return operation;
        }
        After(0.0, [operation, pack] {
            if (pack) {
                operation->sizeBytes = pack->archiveSize;
                // An archive size of 0 counts as not given, and the file sizes are summed instead:
                // files of 300 and 500 bytes give 800.
                if (operation->sizeBytes == 0)
                    for (const AssetPackFile& file : pack->files) operation->sizeBytes += file.size;
                operation->success = true;
            }
            operation->isDone = true;
        });
        return operation;
    }

private:
    // Ends a request; an empty error means success. The error code is worked out before the text
    // is moved away, and isDone is set last, when the other fields hold their final values.
    static void Finish(AssetPackRequest& request, std::string error)
    {
        request.status = error.empty() ? AssetPackStatus::Loaded : AssetPackStatus::Failed;
        request.errorCode = AssetPackErrorOf(error);
        request.error = std::move(error);
        request.isDone = true;
    }

    static void Fail(AssetPackRequest& request, AssetPackError error)
    {
        Finish(request, std::string(AssetPackErrorName(error)));
    }

    bool Downloads() const { return !settings.installFolder.empty(); }
    bool FromServices() const { return Downloads() && !settings.servicesUrl.empty() && settings.http; }

    // Keeps onDevice and folders in step: a pack entered in one is entered in the other, and
    // Remove and a failed Load erase it from both.
    void Place(const std::string& packName, const std::string& folder)
    {
        onDevice.insert(packName);
        folders[packName] = folder;
    }

    // What a killed run left is removed before any pack is looked at.
    void PrepareInstallFolder()
    {
        if (const FileResult made = Files::CreateDirectory(settings.installFolder); !made)
            log.Error("Asset packs: " + made.error, kAssetPacksTag);
        for (const std::string& problem : PackInstall::CleanLeftovers(settings.installFolder))
            log.Error("Asset packs: " + problem, kAssetPacksTag);
    }

    // HEAD of the pack's archive: its Content-Length.
    void AskSizeOfServices(const std::shared_ptr<AssetPackOperation>& operation, const AssetPackManifestEntry& pack)
    {
        HttpRequest head{.method = HttpMethod::Head,
                         .url = settings.servicesUrl + "/packs/" + pack.name + std::string(kPackArchiveSuffix),
                         .timeoutSeconds = kPackSizeQuerySeconds};
        // The operation is shared with the callback, so it can be completed even after the store
        // is gone. The guard is needed only before sizeQueries, which belongs to the store.
        sizeQueries.push_back(settings.http->Send(std::move(head), [this, operation, guard = alive](const HttpResponse& response) {
            operation->isDone = true;
            const std::string* length = response.headers.Find("Content-Length");
            // A failed reply, or one without the header, is done but not successful. A length of
            // "1048576" gives 1,048,576 bytes, while text that is no number or is too large makes
            // stoull throw and ends as unsuccessful too.
            if (!response.ok() || !length) return;
            try {
                operation->sizeBytes = std::stoull(*length);
                operation->success = true;
            } catch (const std::exception&) {
                operation->success = false;
            }
            if (*guard) std::erase_if(sizeQueries, [](const HttpRequestHandle& query) { return query.isDone(); });
        }));
    }

    // A real download: enough free space first, then the transfer, followed each drain for its progress.
    void StartTransfer(const std::shared_ptr<AssetPackRequest>& request, const AssetPackManifestEntry& pack)
    {
        // Cancellation is looked at first because the request may have been cancelled while it
        // waited out its delay.
        if (request->cancelRequested) return Fail(*request, AssetPackError::Canceled);
        // One transfer per pack name: a second request that gets here while the first still runs
        // fails, since assigning to the same map entry would destroy the running transfer.
        if (transfers.contains(pack.name)) return Finish(*request, "internal_error");
        // An empty result means the free space is unknown, and the transfer goes ahead. A known
        // amount must cover the unpacked files: with 800 bytes needed, 799 free fails and 800
        // passes.
        const std::optional<std::uint64_t> free =
            settings.freeBytes ? settings.freeBytes(settings.installFolder) : PackInstall::FreeBytes(settings.installFolder);
        if (free && *free < PackInstall::NeededBytes(pack)) {
            log.Error("Asset pack " + pack.name + ": " + std::to_string(PackInstall::NeededBytes(pack)) + " bytes needed, " +
                          std::to_string(*free) + " free",
                      kAssetPacksTag);
            return Fail(*request, AssetPackError::InsufficientStorage);
        }
        PackSource source{settings.servicesUrl, settings.http, settings.archivesFolder,
                          Settings(pack.name).rateMegabytesPerSecond};
        const std::string name = pack.name;
        transfers[name] = std::make_unique<PackTransfer>(
            mainThread, pack, settings.installFolder, source,
            [this, request, name, guard = alive](const PackOutcome& outcome) {
                if (*guard) Transferred(request, name, outcome);
            });
        Follow(request, name);
    }

    // Copies the transfer's state into the request once per drain and posts itself again. It stops
    // when the store is gone, the request is done or the transfer has left the map; it does not
    // finish the request itself, which is left to Transferred.
    void Follow(const std::shared_ptr<AssetPackRequest>& request, const std::string& name)
    {
        mainThread.Post([this, request, name, guard = alive] {
            if (!*guard || request->isDone) return;
            const auto found = transfers.find(name);
            if (found == transfers.end()) return;
            // Callers only set cancelRequested on the request; this is where it is passed on to
            // the transfer.
            if (request->cancelRequested) found->second->Cancel();
            request->downloadProgress = found->second->progress();
            request->status = found->second->waitingForWifi() ? AssetPackStatus::WaitingForWifi : AssetPackStatus::Retrieving;
            Follow(request, name);
        });
    }

    // Finishes the request in every case: a failed outcome becomes its error, and a good one
    // places the pack in the install folder and loads it within the same call.
    void Transferred(const std::shared_ptr<AssetPackRequest>& request, const std::string& name, const PackOutcome& outcome)
    {
        transfers.erase(name);
        const AssetPackManifestEntry* pack = settings.manifest.Find(name);
        if (!outcome.ok() || !pack) {
            log.Error("Asset pack " + name + ": " + outcome.text, kAssetPacksTag);
            return Fail(*request, outcome.error);
        }
        Place(name, settings.installFolder);
        request->downloadProgress = 1.0f;
        request->status = AssetPackStatus::Loading;
        Load(*request, *pack);
    }

    // Every file is there at its manifest size; the contents are checked when the pack is loaded.
    bool IsInstalled(const AssetPackManifestEntry& pack, const std::string& root) const
    {
        const std::string folder = Files::Combine(root, pack.name);
        // Stops at the first file whose size cannot be read or differs, so 1,199 bytes where the
        // manifest says 1,200 means not installed. A pack that lists no files passes.
        for (const AssetPackFile& file : pack.files) {
            const FileCount size = Files::Size(Files::Combine(folder, file.path));
            if (!size.ok() || size.value != file.size) return false;
        }
        return true;
    }

    // A pack without an entry gets default settings, so callers need not tell a missing entry from
    // an empty one.
    LocalPackSettings Settings(const std::string& packName) const
    {
        const auto found = settings.packs.find(packName);
        return found == settings.packs.end() ? LocalPackSettings{} : found->second;
    }

    // Reads every file of the pack and checks it; a file that is missing or differs fails the whole pack.
    void Load(AssetPackRequest& request, const AssetPackManifestEntry& pack)
    {
        auto contents = std::make_shared<AssetPackContents>();
        contents->name = pack.name;
        const auto placed = folders.find(pack.name);
        // This has to be a copy: on a mismatch the folders entry is erased, and root is still
        // compared with the install folder after that.
        const std::string root = placed == folders.end() ? settings.packsFolder : placed->second;
        const std::string folder = Files::Combine(root, pack.name);
        for (const AssetPackFile& file : pack.files) {
            BytesRead read = Files::ReadAllBytes(Files::Combine(folder, file.path), kPackFileMaxBytes);
            if (!read.value || Sha256Hex(*read.value) != file.sha256) {
                log.Error("Asset pack " + pack.name + ": " + file.path + " does not match the manifest", kAssetPacksTag);
                // Both records go, so the next Retrieve no longer takes the short way to Load but
                // fetches the pack again. Files in the app's folder are left where they are.
                onDevice.erase(pack.name);
                folders.erase(pack.name);
                // A downloaded pack that no longer matches is not kept: the next retrieval downloads it afresh.
                if (Downloads() && root == settings.installFolder) Files::DeleteDirectory(folder);
                Finish(request, "integrity_error");
                return;
            }
            contents->files[file.path] = std::move(*read.value);
        }
        // Contents are handed over only after the last file has passed, so a request never shows
        // part of a pack.
        request.contents = std::move(contents);
        request.downloadProgress = 1.0f;
        Finish(request, {});
    }

    // Plays out a download without moving any data: it re-posts itself until the delay has passed,
    // then fails as configured or places the pack in the app's folder and loads it. The start time
    // is handed on unchanged, so elapsed covers the whole wait.
    void Download(const std::shared_ptr<AssetPackRequest>& request, const AssetPackManifestEntry& pack, double start)
    {
        mainThread.Post([this, request, &pack, start, guard = alive] {
            if (!*guard) return;
            if (request->cancelRequested) return Finish(*request, "canceled");
            const LocalPackSettings packSettings = Settings(pack.name);
            const double elapsed = Now() - start;
            if (elapsed < packSettings.delaySeconds) {
                // With a delay of 2.0 seconds and 0.5 elapsed, progress is 0.25. A delay of 0
                // skips this branch when no time has passed, which also keeps it from being a
                // divisor.
                request->downloadProgress = static_cast<float>(elapsed / packSettings.delaySeconds);
                return Download(request, pack, start);
            }
            if (!packSettings.failure.empty()) return Finish(*request, packSettings.failure);
            Place(pack.name, settings.packsFolder);
            request->status = AssetPackStatus::Loading;
            Load(*request, pack);
        });
    }

    // Delays above zero need a clock. Without realSeconds the time stays at 0.0, and work due at
    // once still runs because 0.0 is not less than 0.0.
    double Now() const { return settings.realSeconds ? settings.realSeconds() : 0.0; }

    void After(double seconds, std::function<void()> work)
    {
        Schedule(Now() + seconds, std::make_shared<std::function<void()>>(std::move(work)));
    }

    // Even work with no delay waits for the queue, so it does not run inside the call that
    // scheduled it. The function sits behind a shared pointer, so re-posting copies a pointer and
    // not the captured state.
    void Schedule(double due, std::shared_ptr<std::function<void()>> work)
    {
        mainThread.Post([this, due, work, guard = alive] {
            if (!*guard) return;
            if (Now() < due) return Schedule(due, work);
            (*work)();
        });
    }

    MainThreadQueue& mainThread;
    Logger& log;
    LocalAssetPackStoreSettings settings;
    std::set<std::string> onDevice;
    std::map<std::string, std::string> folders;   // where each pack on the device is: the app's or the install folder
    std::map<std::string, std::unique_ptr<PackTransfer>> transfers;
    std::vector<HttpRequestHandle> sizeQueries;
    // Each callback keeps its own copy of this pointer, so the flag can still be read after the
    // store is destroyed. Check it before using this.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
}  // namespace

std::unique_ptr<AssetPackStore> MakeLocalAssetPackStore(MainThreadQueue& mainThread, Logger& log,
                                                        LocalAssetPackStoreSettings settings)
{
    return std::make_unique<LocalAssetPacks>(mainThread, log, std::move(settings));
}

std::unique_ptr<AssetPackStore> OpenLocalAssetPackStore(MainThreadQueue& mainThread, Logger& log,
                                                        const std::string& packsFolder, const std::string& dataFolder,
                                                        std::function<double()> realSeconds)
{
    return OpenLocalAssetPackStore(mainThread, log, packsFolder, dataFolder, std::move(realSeconds), AssetPackDownloads{});
}

std::unique_ptr<AssetPackStore> OpenLocalAssetPackStore(MainThreadQueue& mainThread, Logger& log,
                                                        const std::string& packsFolder, const std::string& dataFolder,
                                                        std::function<double()> realSeconds,
                                                        const AssetPackDownloads& downloads)
{
    LocalAssetPackStoreSettings settings;
    // A non-empty install folder is what turns real downloads on, so it is set only when there is
    // a source: an archives folder, or a services URL together with an HTTP client.
    if (!downloads.archivesFolder.empty() || (!downloads.servicesUrl.empty() && downloads.http)) {
        settings.installFolder = Files::Combine(dataFolder, kInstalledPacksFolder);
        settings.archivesFolder = downloads.archivesFolder;
        settings.servicesUrl = downloads.servicesUrl;
        settings.http = downloads.http;
    }
    settings.packsFolder = packsFolder;
    settings.realSeconds = std::move(realSeconds);
    const std::string manifestPath = Files::Combine(packsFolder, kAssetPackManifestFile);
    const TextRead manifestText = Files::ReadAllText(manifestPath);
    // A manifest that cannot be read is logged and leaves the default one in place; the caller
    // still gets a store.
    if (!manifestText.value) {
        log.Error("Asset packs: " + manifestPath + ": " + manifestText.error, kAssetPacksTag);
    } else {
        AssetPackManifestParse manifest = ParseAssetPackManifest(*manifestText.value);
        if (!manifest.error.empty()) log.Error("Asset packs: " + manifestPath + ": " + manifest.error, kAssetPacksTag);
        settings.manifest = std::move(manifest.manifest);
    }
    LocalPackSettingsRead packs = ReadLocalPackSettings(dataFolder);
    if (!packs.error.empty()) log.Error("Asset packs: " + packs.error, kAssetPacksTag);
    settings.packs = std::move(packs.packs);
    return MakeLocalAssetPackStore(mainThread, log, std::move(settings));
}
