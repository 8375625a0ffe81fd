// platform/asset_packs.h: the app store's asset-pack delivery as game code sees it. A pack is a named set of data
// files: the store tells whether a pack is on the device, retrieves it (downloading it first when it is not), removes
// it and tells its download size. Packs are data only: nothing in a pack is ever run.
//
// This build has the local pack store: the packs are folders under assets/packs, each file checked against the
// SHA-256 manifest the app ships ("manifest.json" in that folder). A pack whose files do not match is not on the
// device. What the store would do over a network is a setting: `pack_store.json` in the data folder holds back a
// pack (not on the device until downloaded), delays its download and makes it fail, so tests can hold a pack back.
//
// Every answer arrives on the main thread between frames, never inside the call that asked.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/hash.h"   // Sha256Hex, Sha256Stream

class MainThreadQueue;
class Logger;

// The store's outcome of a retrieval. Error names are the store's own codes, read by the delivery metrics.
enum class AssetPackStatus { Pending = 0, Downloading = 1, Retrieving = 2, Loaded = 3, Failed = 4, Canceled = 5 };

// One checked file of a pack: its name inside the pack folder and its SHA-256 in lower-case hex.
struct AssetPackFile {
    std::string path;
    std::string sha256;
    std::uint64_t size = 0;
};

// How a pack reaches the device: with the app, or fetched when the game asks (the local store's default for
// whether the pack is on the device at start).
enum class AssetDeliveryMode { DoNotPackage = 0, InstallTime = 1, FastFollow = 2, OnDemand = 3 };

struct AssetPackManifestEntry {
    std::string name;
    AssetDeliveryMode deliveryMode = AssetDeliveryMode::InstallTime;
    std::vector<AssetPackFile> files;
};

struct AssetPackManifest {
    std::vector<AssetPackManifestEntry> packs;   // in manifest order
    const AssetPackManifestEntry* Find(std::string_view name) const;
};

struct AssetPackManifestParse {
    AssetPackManifest manifest;
    std::string error;   // empty when the text is a whole manifest
};

// {"packs":[{"name":"hd_assets","deliveryMode":"OnDemand","files":[{"path":"x.json","sha256":"…","size":12}]}]}
// ("deliveryMode": "InstallTime" when absent, "FastFollow" or "OnDemand"). Pack names and file paths
// are plain relative names ([A-Za-z0-9_.-] segments joined by "/", no "." or ".." segment); anything else is an error.
AssetPackManifestParse ParseAssetPackManifest(std::string_view text);

// A pack name is one plain segment ([A-Za-z0-9_.-], not "." or ".."); a file inside a pack, plain segments
// joined by "/". Names from data are checked with these before they reach a path.
bool IsPlainAssetPackName(std::string_view name);
bool IsPlainAssetPackPath(std::string_view path);

// A retrieved pack: its files by their names inside the pack, every one checked.
struct AssetPackContents {
    std::string name;
    std::map<std::string, Bytes> files;
    const Bytes* File(std::string_view path) const;
};

// A retrieval in progress; the store updates it between frames.
struct AssetPackRequest {
    bool isDone = false;
    AssetPackStatus status = AssetPackStatus::Pending;
    std::string error;                // empty on success, else the store's code ("network_error", …)
    float downloadProgress = 0.0f;    // 0..1
    std::shared_ptr<const AssetPackContents> contents;   // set when done and loaded
    bool cancelRequested = false;
    // A download not yet finished ends as Canceled; a finished one is unchanged.
    void AttemptCancel() { cancelRequested = true; }
};

// A removal or a size query.
struct AssetPackOperation {
    bool isDone = false;
    bool success = false;
    std::uint64_t sizeBytes = 0;   // size queries: the pack's download size
};

class AssetPackStore {
public:
    virtual ~AssetPackStore() = default;
    virtual std::vector<std::string> PackNames() const = 0;   // the packs the app knows, in manifest order
    virtual bool IsOnDevice(const std::string& packName) const = 0;
    // Loads a pack on the device, or downloads it first; an unknown pack fails with "pack_not_found".
    virtual std::shared_ptr<AssetPackRequest> Retrieve(const std::string& packName) = 0;
    virtual std::shared_ptr<AssetPackOperation> Remove(const std::string& packName) = 0;
    virtual std::shared_ptr<AssetPackOperation> GetDownloadSize(const std::string& packName) = 0;
};

// What `pack_store.json` says about one pack: {"packs":{"<name>":{"onDevice":false,"delaySeconds":2,"failure":"network_error"}}}.
struct LocalPackSettings {
    // Whether the pack is on the device at start; unset: install-time packs are, the others must be downloaded.
    std::optional<bool> onDevice;
    double delaySeconds = 0.0;     // real seconds a download takes
    std::string failure;           // non-empty: every download fails with this code
};

struct LocalAssetPackStoreSettings {
    std::string packsFolder;                           // assets/packs
    AssetPackManifest manifest;                        // what the app ships
    std::map<std::string, LocalPackSettings> packs;    // per pack; absent packs take the defaults
    std::function<double()> realSeconds;               // the clock delays are measured on; none: no delays
};

inline constexpr std::string_view kAssetPacksFolder = "packs";   // under the assets folder
inline constexpr std::string_view kAssetPackManifestFile = "manifest.json";
inline constexpr std::string_view kPackStoreSettingsFile = "pack_store.json";

struct LocalPackSettingsRead {
    std::map<std::string, LocalPackSettings> packs;
    std::string error;   // the file exists and does not parse: it names the file and the entry; defaults are used
};
// A missing file is no error: every pack takes the defaults.
LocalPackSettingsRead ReadLocalPackSettings(const std::string& dataFolder);

std::unique_ptr<AssetPackStore> MakeLocalAssetPackStore(MainThreadQueue& mainThread, Logger& log,
                                                        LocalAssetPackStoreSettings settings);

// The app's store: the manifest of packsFolder and `pack_store.json` of dataFolder. A problem with either is logged
// (naming the file and the entry) and the store goes on without it: no packs without a manifest, the defaults
// without settings.
std::unique_ptr<AssetPackStore> OpenLocalAssetPackStore(MainThreadQueue& mainThread, Logger& log,
                                                        const std::string& packsFolder, const std::string& dataFolder,
                                                        std::function<double()> realSeconds);
