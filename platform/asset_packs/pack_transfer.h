// platform/asset_packs/pack_transfer.h: one pack's download under way. The archive comes from the services app
// over HTTP, or from the build's archives at a simulated pace; either way it is hashed and unpacked into the
// pack's unpack folder as it arrives, in one pass with no copy of the archive on disk, and once it is all in and
// its hash and size match the manifest, the folder is checked and renamed into place, all off the main thread.
// The outcome comes back on the main thread. Dropping the transfer cancels it, and its callback never runs then.
// Inside the pack store only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/asset_packs/pack_install.h"
#include "platform/http.h"

class MainThreadQueue;

struct PackSource {
    std::string servicesUrl;   // set: GET <servicesUrl>/packs/<name>.pack over http
    HttpClient* http = nullptr;
    std::string archivesFolder;   // else the build's <name>.pack from here
    double rateMegabytesPerSecond = 0.0;   // the simulated pace from the archives; 0: at once
};

class PackTransfer {
public:
    using Done = std::function<void(const PackOutcome&)>;

    PackTransfer(MainThreadQueue& mainThread, const AssetPackManifestEntry& pack, std::string installFolder,
                 const PackSource& source, Done done);
    ~PackTransfer();
    PackTransfer(const PackTransfer&) = delete;
    PackTransfer& operator=(const PackTransfer&) = delete;

    float progress() const;        // 0..1 of the archive's bytes
    bool waitingForWifi() const;   // the source holds the body until a Wi-Fi network is there
    void Cancel();

private:
    struct State;
    void StartHttp(const PackSource& source);
    void StartCopy(MainThreadQueue& mainThread, const PackSource& source);
    static void CopyArchive(State& held, const std::string& from, double rate);

    std::shared_ptr<State> state;
    HttpRequestHandle handle;
    std::thread copier;
};
