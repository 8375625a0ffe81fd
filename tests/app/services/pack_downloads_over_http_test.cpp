// The pack store against the services app on 127.0.0.1: a pack downloaded and installed, and each way the
// services can refuse or break a download ending in the store's code, with nothing half-installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PackFixtures.h"
#include "PackService.h"
#include "RunUntil.h"
#include "ServicesServer.h"
#include "ServicesSettings.h"
#include "platform/asset_packs.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// Runs the client's pack store against a real pack service and server in the same process, so that
// each outcome is reached through actual HTTP transfers. The rig writes an archive into a
// temporary folder, lists it in the manifest that goes to the store, and starts the server. A test
// opens a store, makes a request and drains the main-thread queue until the request is done, then
// checks its status, its code and what lies on disk. The settings file shapes a transfer, so it
// has to be written before the request it should affect.
struct OverHttpRig {
    // Stays first: the paths below are built from it in declaration order, and being destroyed
    // last it outlives whatever works inside it.
    TempFolder folder;
    std::string packs = folder / "served";
    std::string settingsPath = folder / "settings.json";
    std::string install = folder / "D/packs";
    ServicesSettings settings{settingsPath};
    PackService service{packs, settings};
    // Made in the constructor's body, since the routes must be registered before they are moved
    // into it. It is destroyed before the service declared above it.
    std::unique_ptr<ServicesServer> server;
    MainThreadQueue mainThread;
    Logger log;
    // Built from the queue and the log, so it has to stay below both.
    HttpClient http{mainThread, log};
    AssetPackManifest manifest;

    OverHttpRig()
    {
        log.SetHandler(nullptr);
        // The app's own packs folder stays empty, so a pack that loads can only have come over
        // HTTP.
        Files::CreateDirectory(folder / "app");
        // The entry goes in first, which is why the tests reach it as `packs[0]`.
        manifest.packs.push_back(WriteListedPack(packs, "hd_assets", {{"pack.json", R"({"name":"hd_assets"})"},
                                                                      {"textures/T_sky.json", std::string(400'000, 's')}}));
        // Listed in the manifest but never written to the served folder: the store knows the pack,
        // the service has no file for it. Size and hash are only filler.
        manifest.packs.push_back({.name = "car_hd_assets", .deliveryMode = AssetDeliveryMode::OnDemand,
                                  .files = {{"pack.json", std::string(64, 'b'), 2}}, .archiveSize = 10, .archiveSha256 = std::string(64, 'b')});
        ServiceRoutes routes;
        service.Register(routes);
        server = std::make_unique<ServicesServer>(std::move(routes));
        // Port 0 lets the system choose a free port, read back later through `port()`. An empty
        // text means the start worked. This is an EXPECT because gtest's ASSERT macros cannot be
        // used in a constructor.
        EXPECT_EQ(server->Start(0), "");
    }

    std::unique_ptr<AssetPackStore> Open(std::string url = {})
    {
        // The manifest goes into the store's settings here, so a test that alters it has to do so
        // before calling Open.
        LocalAssetPackStoreSettings store{.packsFolder = folder / "app", .manifest = manifest};
        store.installFolder = install;
        // An empty url stands for the running server; a test that has stopped it passes the
        // address it noted beforehand.
        store.servicesUrl = url.empty() ? "http://127.0.0.1:" + std::to_string(server->port()) : url;
        store.http = &http;
        return MakeLocalAssetPackStore(mainThread, log, std::move(store));
    }

    // A failed ASSERT leaves only this method: the test is marked as failed but its next lines
    // still run.
    void Settle(const std::string& text) { ASSERT_TRUE(Files::WriteAllText(settingsPath, text)); }

    // Each poll drains the queue so that work posted to the main thread can run. False means the
    // request was still open after 15 s, so callers assert on the result.
    bool Finish(const AssetPackRequest& request)
    {
        return RunUntil([&] { mainThread.Drain(); return request.isDone; }, 15.0);
    }

    // Looks for the pack's final folder, its `.tmp` sibling and the `.incoming` folder. The pack
    // name is fixed to hd_assets.
    bool NothingHalfInstalled() const
    {
        if (fs::exists(install + "/hd_assets") || fs::exists(install + "/hd_assets.tmp")) return false;
        return !fs::exists(install + "/.incoming");
    }
};
}  // namespace

TEST(PackDownloadsOverHttp, APackComesFromTheServicesAppWithItsSizeAndIsInstalled)
{
    OverHttpRig rig;
    const std::unique_ptr<AssetPackStore> store = rig.Open();
    const auto size = store->GetDownloadSize("hd_assets");
    ASSERT_TRUE(RunUntil([&] { rig.mainThread.Drain(); return size->isDone; }, 5.0));
    EXPECT_TRUE(size->success);
    EXPECT_EQ(size->sizeBytes, rig.manifest.packs[0].archiveSize) << "HEAD gives the archive's length";

    const auto request = store->Retrieve("hd_assets");
    ASSERT_TRUE(rig.Finish(*request));
    ASSERT_EQ(request->status, AssetPackStatus::Loaded) << request->error;
    EXPECT_EQ(request->downloadProgress, 1.0f);
    EXPECT_EQ(request->contents->File("textures/T_sky.json")->size(), 400'000u);
    EXPECT_TRUE(fs::exists(rig.install + "/hd_assets/textures/T_sky.json"));
    EXPECT_FALSE(fs::exists(rig.install + "/.incoming")) << "nothing but installed packs stays";
}

TEST(PackDownloadsOverHttp, EachRefusalOrBreakOfTheServicesEndsInTheStoresCode)
{
    // `pack` and `refusedPort` have defaults, so most rows need only the first three values.
    struct Case {
        const char* what;
        std::string settings;
        AssetPackError code;
        std::string pack = "hd_assets";
        bool refusedPort = false;
    };
    // A dropped transfer and a 500 are both network errors, while a port that refuses the
    // connection is StoreNotFound: there the service was never reached at all.
    const std::vector<Case> cases = {
        {"404", R"({"packs":{"hd_assets":{"status":404}}})", AssetPackError::PackUnavailable},
        {"not served at all", "{}", AssetPackError::PackUnavailable, "car_hd_assets"},
        {"403", R"({"packs":{"hd_assets":{"status":403}}})", AssetPackError::AccessDenied},
        {"401", R"({"packs":{"hd_assets":{"status":401}}})", AssetPackError::AppNotOwned},
        {"503", R"({"packs":{"hd_assets":{"status":503}}})", AssetPackError::AppUnavailable},
        {"500", R"({"packs":{"hd_assets":{"status":500}}})", AssetPackError::NetworkError},
        {"closed mid-transfer", R"({"packs":{"hd_assets":{"close_after_bytes":100000}}})", AssetPackError::NetworkError},
        {"refused", "{}", AssetPackError::StoreNotFound, "hd_assets", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case, so files or settings left by one cannot decide the next.
        OverHttpRig rig;
        rig.Settle(c.settings);
        std::string url;
        if (c.refusedPort) {
            // The port is noted before the stop; connecting to it afterwards is refused because
            // nothing listens there any more.
            const int port = rig.server->port();
            rig.server->Stop();
            url = "http://127.0.0.1:" + std::to_string(port);
        }
        const std::unique_ptr<AssetPackStore> store = rig.Open(url);
        const auto request = store->Retrieve(c.pack);
        ASSERT_TRUE(rig.Finish(*request));
        EXPECT_EQ(request->status, AssetPackStatus::Failed);
        EXPECT_EQ(request->errorCode, c.code) << request->error;
        EXPECT_TRUE(rig.NothingHalfInstalled());
    }
}

TEST(PackDownloadsOverHttp, ABadHashAndACancelEndInTheirCodesAndAWifiWaitShowsAsSuch)
{
    OverHttpRig rig;
    // As many bytes as the manifest promises but with other content, so the length agrees and only
    // the hash can tell.
    Files::WriteAllText(rig.packs + "/hd_assets.pack", std::string(rig.manifest.packs[0].archiveSize, 'x'));
    {
        // The block ends this store and its request before the archive is replaced and another
        // store opens on the same install folder.
        const std::unique_ptr<AssetPackStore> store = rig.Open();
        const auto request = store->Retrieve("hd_assets");
        ASSERT_TRUE(rig.Finish(*request));
        EXPECT_EQ(request->errorCode, AssetPackError::LoadingError) << request->error;
        EXPECT_TRUE(rig.NothingHalfInstalled());
    }
    {
        // Unpacked as it streams in, a hostile entry vouched for by the manifest still ends in 8.
        WritePackArchive(rig.packs + "/hd_assets.pack", {{"pack.json", "{}"}, {"../escaped", std::string(600'000, 'e')}});
        // Size and hash are taken anew from the hostile archive, so both checks pass and the
        // refusal has to come from the entry's path. The reference changes the rig's own manifest,
        // which the next Open hands on.
        AssetPackManifestEntry& pack = rig.manifest.packs[0];
        pack.archiveSize = Files::Size(rig.packs + "/hd_assets.pack").value;
        pack.archiveSha256 = Sha256Hex(*Files::ReadAllBytes(rig.packs + "/hd_assets.pack").value);
        const std::unique_ptr<AssetPackStore> store = rig.Open();
        const auto request = store->Retrieve("hd_assets");
        ASSERT_TRUE(rig.Finish(*request));
        EXPECT_EQ(request->errorCode, AssetPackError::LoadingError) << request->error;
        EXPECT_TRUE(rig.NothingHalfInstalled());
        // The install folder is D/packs, so `../escaped` taken from there would land at D/escaped.
        EXPECT_FALSE(fs::exists(rig.folder / "D/escaped"));
    }
    // The wait lasts long enough for a poll to see it, and the slow rate leaves time to cancel
    // while bytes are still coming.
    rig.Settle(R"({"packs":{"hd_assets":{"wifi_wait_seconds":0.3,"rate_mb_s":0.1}}})");
    const std::unique_ptr<AssetPackStore> store = rig.Open();
    const auto request = store->Retrieve("hd_assets");
    ASSERT_TRUE(RunUntil([&] { rig.mainThread.Drain(); return request->status == AssetPackStatus::WaitingForWifi; }, 5.0));
    // Progress above zero shows that bytes have arrived, so the wait is over and the cancel below
    // meets a running transfer.
    ASSERT_TRUE(RunUntil([&] { rig.mainThread.Drain(); return request->downloadProgress > 0.0f; }, 5.0));
    EXPECT_EQ(request->status, AssetPackStatus::Retrieving);
    EXPECT_TRUE(store->TransferUnderWay());
    request->AttemptCancel();
    // The cancel is an attempt: the request still has to be drained to its end before its code can
    // be read.
    ASSERT_TRUE(rig.Finish(*request));
    EXPECT_EQ(request->errorCode, AssetPackError::Canceled) << request->error;
    EXPECT_TRUE(rig.NothingHalfInstalled());
}
