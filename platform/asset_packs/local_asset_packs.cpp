#include <set>
#include <utility>

#include "platform/asset_packs.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/main_thread.h"

namespace {
constexpr const char* kAssetPacksTag = "AssetPacks";
constexpr std::uint64_t kPackFileMaxBytes = std::uint64_t{256} << 20;

// The local store. A pack is installed when its folder matches the manifest, file by file; a held-back pack is on
// the device only once downloaded. Work re-posts itself each drain until it is due, and a guard flag drops it once
// the store is gone.
class LocalAssetPacks final : public AssetPackStore {
public:
    LocalAssetPacks(MainThreadQueue& queue, Logger& logger, LocalAssetPackStoreSettings values)
        : mainThread(queue), log(logger), settings(std::move(values))
    {
        for (const AssetPackManifestEntry& pack : settings.manifest.packs) {
            const bool installed = pack.deliveryMode == AssetDeliveryMode::InstallTime;
            if (Settings(pack.name).onDevice.value_or(installed) && IsInstalled(pack)) onDevice.insert(pack.name);
        }
    }
    ~LocalAssetPacks() override { *alive = false; }

    std::vector<std::string> PackNames() const override
    {
        std::vector<std::string> names;
        for (const AssetPackManifestEntry& pack : settings.manifest.packs) names.push_back(pack.name);
        return names;
    }

    bool IsOnDevice(const std::string& packName) const override { return onDevice.contains(packName); }

    std::shared_ptr<AssetPackRequest> Retrieve(const std::string& packName) override
    {
        auto request = std::make_shared<AssetPackRequest>();
        const AssetPackManifestEntry* pack = settings.manifest.Find(packName);
        if (!pack) {
            After(0.0, [request] { Finish(*request, "pack_not_found"); });
            return request;
        }
        if (IsOnDevice(packName)) {
            request->status = AssetPackStatus::Retrieving;
            After(0.0, [this, request, pack] { Load(*request, *pack); });
            return request;
        }
        request->status = AssetPackStatus::Downloading;
        Download(request, *pack, Now());
        return request;
    }

    std::shared_ptr<AssetPackOperation> Remove(const std::string& packName) override
    {
        auto operation = std::make_shared<AssetPackOperation>();
        After(0.0, [this, operation, packName] {
            operation->success = onDevice.erase(packName) > 0;
            operation->isDone = true;
        });
        return operation;
    }

    std::shared_ptr<AssetPackOperation> GetDownloadSize(const std::string& packName) override
    {
        auto operation = std::make_shared<AssetPackOperation>();
        After(0.0, [this, operation, packName] {
            if (const AssetPackManifestEntry* pack = settings.manifest.Find(packName)) {
                for (const AssetPackFile& file : pack->files) operation->sizeBytes += file.size;
                operation->success = true;
            }
            operation->isDone = true;
        });
        return operation;
    }

private:
    static void Finish(AssetPackRequest& request, std::string error)
    {
        request.status = error.empty() ? AssetPackStatus::Loaded : AssetPackStatus::Failed;
        if (error == "canceled") request.status = AssetPackStatus::Canceled;
        request.error = std::move(error);
        request.isDone = true;
    }

    // Every file is there at its manifest size; the contents are checked when the pack is loaded.
    bool IsInstalled(const AssetPackManifestEntry& pack) const
    {
        const std::string folder = Files::Combine(settings.packsFolder, pack.name);
        for (const AssetPackFile& file : pack.files) {
            const FileCount size = Files::Size(Files::Combine(folder, file.path));
            if (!size.ok() || size.value != file.size) return false;
        }
        return true;
    }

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
        const std::string folder = Files::Combine(settings.packsFolder, pack.name);
        for (const AssetPackFile& file : pack.files) {
            BytesRead read = Files::ReadAllBytes(Files::Combine(folder, file.path), kPackFileMaxBytes);
            if (!read.value || Sha256Hex(*read.value) != file.sha256) {
                log.Error("Asset pack " + pack.name + ": " + file.path + " does not match the manifest", kAssetPacksTag);
                onDevice.erase(pack.name);
                Finish(request, "integrity_error");
                return;
            }
            contents->files[file.path] = std::move(*read.value);
        }
        request.contents = std::move(contents);
        request.downloadProgress = 1.0f;
        Finish(request, {});
    }

    void Download(const std::shared_ptr<AssetPackRequest>& request, const AssetPackManifestEntry& pack, double start)
    {
        mainThread.Post([this, request, &pack, start, guard = alive] {
            if (!*guard) return;
            if (request->cancelRequested) return Finish(*request, "canceled");
            const LocalPackSettings packSettings = Settings(pack.name);
            const double elapsed = Now() - start;
            if (elapsed < packSettings.delaySeconds) {
                request->downloadProgress = static_cast<float>(elapsed / packSettings.delaySeconds);
                return Download(request, pack, start);
            }
            if (!packSettings.failure.empty()) return Finish(*request, packSettings.failure);
            onDevice.insert(pack.name);
            request->status = AssetPackStatus::Retrieving;
            Load(*request, pack);
        });
    }

    double Now() const { return settings.realSeconds ? settings.realSeconds() : 0.0; }

    void After(double seconds, std::function<void()> work)
    {
        Schedule(Now() + seconds, std::make_shared<std::function<void()>>(std::move(work)));
    }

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
    LocalAssetPackStoreSettings settings;
    settings.packsFolder = packsFolder;
    settings.realSeconds = std::move(realSeconds);
    const std::string manifestPath = Files::Combine(packsFolder, kAssetPackManifestFile);
    const TextRead manifestText = Files::ReadAllText(manifestPath);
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
