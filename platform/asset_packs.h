// platform/asset_packs.h: the app store's asset-pack delivery as game code sees it. A pack is a named set of data
// files: the store tells whether a pack is on the device, retrieves it (downloading it first when it is not), removes
// it and tells its download size. Packs are data only: nothing in a pack is ever run.
//
// This build has the local pack store: the packs are folders under assets/packs, each file checked against the
// SHA-256 manifest the app ships ("manifest.json" in that folder). A pack whose files do not match is not on the
// device. What the store would do over a network is a setting: `pack_store.json` in the data folder holds back a
// pack (not on the device until downloaded), delays its download, paces it and makes it fail, so tests can hold a
// pack back.
//
// With an install folder (D/packs) a download is real: the pack's archive (<name>.pack, a tar the build makes)
// comes from the services app (GET <url>/packs/<name>.pack) or, without one, from the build's archives at the
// simulated rate; it is hashed and unpacked as it arrives, in one pass, into D/packs/<name>.tmp/ (regular files
// with plain names only, bounded in count and size), and once the archive's size and SHA-256 match the manifest's
// and each file is checked against the manifest, renamed to D/packs/<name>/, where it is on the device from then
// on and checked again when it is loaded. Anything that fails leaves nothing under D/packs; leftovers of a run that
// was killed are removed when the store opens. Only names in the manifest are ever fetched.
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

class HttpClient;
class MainThreadQueue;
class Logger;

// A retrieval's state, as the store's own statuses. A cancelled or failed retrieval ends Failed with its code.
enum class AssetPackStatus {
    Pending = 0,
    Retrieving = 1,   // downloading
    Available = 2,
    Loading = 3,
    Loaded = 4,
    Failed = 5,
    WaitingForWifi = 6,
    Downloading = Retrieving,
};

// The store's error codes, as the delivery errors number them; each has its name in `AssetPackRequest::error`.
enum class AssetPackError {
    None = 0,
    AppUnavailable = 1,        // "app_unavailable": the services answered 503
    PackUnavailable = 2,       // "pack_not_found": an unknown name, or 404
    NetworkError = 3,          // "network_error": the transfer broke off, a time-out, another 5xx
    AccessDenied = 4,          // "access_denied": 403
    InsufficientStorage = 7,   // "insufficient_storage": not enough free space, or a write hit a full disk
    LoadingError = 8,          // "integrity_error": the hash, the size, the archive or a file does not match
    Canceled = 9,              // "canceled"
    InternalError = 10,        // "internal_error": anything else
    StoreNotFound = 11,        // "play_store_not_found": the services app cannot be reached at all
    NetworkUnrestricted = 12,  // "NetworkUnrestricted"
    AppNotOwned = 13,          // "app_not_owned": 401
};
// The code of an error name: the names above, the delivery errors' own names ("bundle_unavailable",
// "AssetBundleLoadingError", ...) and any other text (10). An empty name is None.
AssetPackError AssetPackErrorOf(std::string_view errorName);
std::string_view AssetPackErrorName(AssetPackError error);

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
    std::uint64_t archiveSize = 0;   // the <name>.pack archive; 0 and empty when the manifest has none
    std::string archiveSha256;
};

struct AssetPackManifest {
    std::vector<AssetPackManifestEntry> packs;   // in manifest order
    const AssetPackManifestEntry* Find(std::string_view name) const;
};

struct AssetPackManifestParse {
    AssetPackManifest manifest;
    std::string error;   // empty when the text is a whole manifest
};

// {"packs":[{"name":"hd_assets","deliveryMode":"OnDemand","size":10240,"sha256":"…",
//            "files":[{"path":"x.json","sha256":"…","size":12}]}]}
// ("deliveryMode": "InstallTime" when absent, "FastFollow" or "OnDemand"; the pack's "size" and "sha256" are
// those of its archive, and may be absent when it has none). Pack names and file paths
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
    std::string error;                // empty on success, else the code's name ("network_error", …)
    AssetPackError errorCode = AssetPackError::None;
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
    // A download is moving bytes now: a run on simulated time lets its frames follow the wall clock meanwhile.
    virtual bool TransferUnderWay() const { return false; }
};

// What `pack_store.json` says about one pack:
// {"packs":{"<name>":{"onDevice":false,"delaySeconds":2,"failure":"network_error","rate_mb_s":40}}}.
struct LocalPackSettings {
    // Whether the pack is on the device at start; unset: install-time packs are, the others must be downloaded.
    std::optional<bool> onDevice;
    double delaySeconds = 0.0;     // real seconds a download takes
    std::string failure;           // non-empty: every download fails with this code
    double rateMegabytesPerSecond = 0.0;   // "rate_mb_s": the pace of a download from the build's archives; 0: no cap
};

struct LocalAssetPackStoreSettings {
    std::string packsFolder;                           // assets/packs
    AssetPackManifest manifest;                        // what the app ships
    std::map<std::string, LocalPackSettings> packs;    // per pack; absent packs take the defaults
    std::function<double()> realSeconds;               // the clock delays are measured on; none: no delays
    // Real downloads (above); empty: a download only marks the pack on the device for the run.
    std::string installFolder;                         // D/packs
    std::string archivesFolder;                        // the build's <name>.pack archives
    std::string servicesUrl;                           // set: archives come from the services app, over `http`
    HttpClient* http = nullptr;
    // Free bytes where the install folder is; none: the file system's answer.
    std::function<std::optional<std::uint64_t>(const std::string& folder)> freeBytes;
};

inline constexpr std::string_view kAssetPacksFolder = "packs";   // under the assets folder
inline constexpr std::string_view kAssetPackManifestFile = "manifest.json";
inline constexpr std::string_view kPackStoreSettingsFile = "pack_store.json";
inline constexpr std::string_view kPackArchiveSuffix = ".pack";
inline constexpr std::string_view kPackIncomingFolder = ".incoming";   // left by earlier builds; cleared at start
inline constexpr std::string_view kPackUnpackSuffix = ".tmp";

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

// The same with real downloads into dataFolder/packs: from the services app at servicesUrl over http when both
// are given, else from archivesFolder.
struct AssetPackDownloads {
    std::string archivesFolder;
    std::string servicesUrl;
    HttpClient* http = nullptr;
};
inline constexpr std::string_view kInstalledPacksFolder = "packs";   // under the data folder
std::unique_ptr<AssetPackStore> OpenLocalAssetPackStore(MainThreadQueue& mainThread, Logger& log,
                                                        const std::string& packsFolder, const std::string& dataFolder,
                                                        std::function<double()> realSeconds,
                                                        const AssetPackDownloads& downloads);
