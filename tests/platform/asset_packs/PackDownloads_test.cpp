// Real downloads of the local store from the build's archives into the data folder: installed whole and kept
// across runs, or failed with their code and nothing half-installed, also after a run that was killed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PackFixtures.h"
#include "RunUntil.h"
#include "platform/asset_packs.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// One device's folders and settings, with a listed pack "hd_assets" ready to fetch. `folder` comes
// first because `archives` and `install` are built from it. Tests change the manifest, `packs` or
// `freeBytes` before Open, which hands them to the store, and declare their stores after the rig
// so that the queue and the log outlive them.
struct DownloadRig {
    TempFolder folder;
    std::string archives = folder / "archives";
    std::string install = folder / "D/packs";
    MainThreadQueue mainThread;
    Logger log;
    AssetPackManifest manifest;
    std::map<std::string, LocalPackSettings> packs;
    // Empty unless a test sets it, as the full disk case does to report 1000 bytes free.
    std::function<std::optional<std::uint64_t>(const std::string&)> freeBytes;

    DownloadRig()
    {
        log.SetHandler(nullptr);
        // The app's own pack folder stays empty, so the pack can come just from its archive.
        Files::CreateDirectory(folder / "app");
        // This is packs[0], the entry the failure cases alter. WriteListedPack takes a sorted map,
        // so materials/MT_road.json comes before pack.json in both the archive and the file list.
        manifest.packs.push_back(WriteListedPack(archives, "hd_assets", {{"pack.json", R"({"name":"hd_assets"})"},
                                                                         {"materials/MT_road.json", std::string(200'000, 'r')}}));
    }

    // Each call makes a new store over the same folders, which is how the tests play a later run
    // of the app.
    std::unique_ptr<AssetPackStore> Open()
    {
        LocalAssetPackStoreSettings settings{.packsFolder = folder / "app", .manifest = manifest, .packs = packs};
        settings.installFolder = install;
        settings.archivesFolder = archives;
        settings.freeBytes = freeBytes;
        return MakeLocalAssetPackStore(mainThread, log, std::move(settings));
    }

    // Drains the main thread's queue before each look at isDone, so what the store posts there
    // runs on the test's own thread. False means the request did not end within the limit.
    bool Finish(const AssetPackRequest& request)
    {
        return RunUntil([&] { mainThread.Drain(); return request.isDone; }, 10.0);
    }

    // Nothing of a pack under the install folder but finished pack folders: no archive, no unpack folder.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> found;
        // The iterator throws on a missing folder, and a download that fails early need not have
        // made one.
        if (!fs::exists(install)) return found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(install)) {
            const std::string path = entry.path().string();
            // Matches anywhere in the path, so files inside .incoming count too, whereas an unpack
            // folder is found by the ending of its own name.
            if (path.find(".incoming") != std::string::npos) found.push_back(path);
            if (path.ends_with(".tmp")) found.push_back(path);
        }
        return found;
    }
};
}  // namespace

TEST(PackDownloads, ADownloadInstallsThePackIntoTheDataFolderWhereTheNextRunFindsIt)
{
    DownloadRig rig;
    {
        // The inner scope ends the first store before the second opens, so the second can know of
        // the pack just from what is on disk.
        const std::unique_ptr<AssetPackStore> store = rig.Open();
        EXPECT_FALSE(store->IsOnDevice("hd_assets"));
        const auto request = store->Retrieve("hd_assets");
        ASSERT_TRUE(rig.Finish(*request));
        // Asserted, because `contents` is dereferenced below and a failed request may have none.
        ASSERT_EQ(request->status, AssetPackStatus::Loaded) << request->error;
        EXPECT_EQ(request->errorCode, AssetPackError::None);
        ASSERT_TRUE(request->contents);
        EXPECT_EQ(request->contents->File("materials/MT_road.json")->size(), 200'000u);
        EXPECT_TRUE(store->IsOnDevice("hd_assets"));
        EXPECT_FALSE(store->TransferUnderWay());
    }
    EXPECT_TRUE(fs::exists(rig.install + "/hd_assets/pack.json"));
    EXPECT_TRUE(rig.Leftovers().empty());

    const std::unique_ptr<AssetPackStore> again = rig.Open();
    EXPECT_TRUE(again->IsOnDevice("hd_assets")) << "a downloaded pack stays on the device";
    const auto loaded = again->Retrieve("hd_assets");
    ASSERT_TRUE(rig.Finish(*loaded));
    EXPECT_EQ(loaded->status, AssetPackStatus::Loaded);
    const auto removed = again->Remove("hd_assets");
    // A removal ends through the queue as well, so it is awaited with the same draining.
    ASSERT_TRUE(RunUntil([&] { rig.mainThread.Drain(); return removed->isDone; }, 5.0));
    EXPECT_FALSE(again->IsOnDevice("hd_assets"));
    EXPECT_FALSE(fs::exists(rig.install + "/hd_assets"));

    // This pack.json differs from the listed one and MT_road.json is gone, so a folder of the
    // right name must not be enough to count as installed.
    Files::WriteAllText(rig.install + "/hd_assets/pack.json", "tampered after the install");
    EXPECT_FALSE(rig.Open()->IsOnDevice("hd_assets")) << "a folder that does not match the manifest is no pack";
}

TEST(PackDownloads, EachFailureEndsInItsCodeWithNothingHalfInstalled)
{
    // `arrange` alters a fresh rig before its store opens and may be empty; `pack` is the name
    // asked for, and `code` the failure expected.
    struct Case {
        const char* what;
        std::function<void(DownloadRig&)> arrange;
        std::string pack;
        AssetPackError code;
    };
    // Each case spoils one thing and leaves the rest in order. The differing hash, for one, is 64
    // hex digits like a real one and the size still fits, so it can fail just on the comparison.
    const std::vector<Case> cases = {
        {"unlisted name", {}, "../hd_assets", AssetPackError::PackUnavailable},
        {"no archive to fetch", [](DownloadRig& rig) { fs::remove(rig.archives + "/hd_assets.pack"); }, "hd_assets",
         AssetPackError::PackUnavailable},
        {"archive hash differs", [](DownloadRig& rig) { rig.manifest.packs[0].archiveSha256 = std::string(64, 'a'); },
         "hd_assets", AssetPackError::LoadingError},
        {"archive with a hostile entry, vouched for by the manifest",
         [](DownloadRig& rig) {
             // WriteListedPack gives an honest entry, then the archive is overwritten with the
             // hostile one. Size and hash are taken anew from the new file, so the transfer's own
             // checks pass and the unpacking has to refuse. They are set after the entry is
             // assigned, which would otherwise overwrite them.
             const AssetPackManifestEntry evil = WriteListedPack(rig.archives, "hd_assets", {{"pack.json", "{}"}});
             WritePackArchive(rig.archives + "/hd_assets.pack", {{"pack.json", "{}"}, {"../escaped", "x"}});
             rig.manifest.packs[0] = evil;
             rig.manifest.packs[0].archiveSize = Files::Size(rig.archives + "/hd_assets.pack").value;
             rig.manifest.packs[0].archiveSha256 = Sha256Hex(*Files::ReadAllBytes(rig.archives + "/hd_assets.pack").value);
         },
         "hd_assets", AssetPackError::LoadingError},
        {"a file the manifest does not list",
         [](DownloadRig& rig) {
             // Drops pack.json, the last in sorted order. The archive still carries it and still
             // has the listed size and hash, so the refusal has to come from comparing the files.
             rig.manifest.packs[0].files.pop_back();
         },
         "hd_assets", AssetPackError::LoadingError},
        {"full disk", [](DownloadRig& rig) { rig.freeBytes = [](const std::string&) { return std::uint64_t{1000}; }; },
         "hd_assets", AssetPackError::InsufficientStorage},
        {"store failure setting", [](DownloadRig& rig) { rig.packs["hd_assets"].failure = "network_error"; }, "hd_assets",
         AssetPackError::NetworkError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DownloadRig rig;
        // Has to run before Open, which passes the manifest and settings on to the store.
        if (c.arrange) c.arrange(rig);
        const std::unique_ptr<AssetPackStore> store = rig.Open();
        const auto request = store->Retrieve(c.pack);
        ASSERT_TRUE(rig.Finish(*request));
        EXPECT_EQ(request->status, AssetPackStatus::Failed);
        EXPECT_EQ(request->errorCode, c.code) << request->error;
        // The code must also be recoverable from the error text alone.
        EXPECT_EQ(AssetPackErrorOf(request->error), c.code);
        EXPECT_FALSE(store->IsOnDevice("hd_assets"));
        EXPECT_FALSE(fs::exists(rig.install + "/hd_assets"));
        EXPECT_FALSE(fs::exists(rig.folder / "D/escaped"));
        EXPECT_FALSE(fs::exists(rig.folder / "hd_assets"));
        // Compared with an empty list rather than tested with empty(), so a failure prints the
        // paths left behind.
        EXPECT_EQ(rig.Leftovers(), std::vector<std::string>{});
    }
}

TEST(PackDownloads, ACancelledPacedDownloadEndsCanceledAndAKilledRunsLeftoversGoAtTheNextStart)
{
    DownloadRig rig;
    // Just over 200,000 bytes at 0.05 megabytes a second take about four seconds, long enough to
    // cancel midway.
    rig.packs["hd_assets"].rateMegabytesPerSecond = 0.05;
    {
        const std::unique_ptr<AssetPackStore> store = rig.Open();
        const auto request = store->Retrieve("hd_assets");
        // Waits for the first progress, so the cancel meets a transfer under way and not one still
        // to begin.
        ASSERT_TRUE(RunUntil([&] { rig.mainThread.Drain(); return request->downloadProgress > 0.0f; }, 10.0));
        EXPECT_TRUE(store->TransferUnderWay());
        EXPECT_EQ(request->status, AssetPackStatus::Retrieving);
        request->AttemptCancel();
        ASSERT_TRUE(rig.Finish(*request));
        EXPECT_EQ(request->errorCode, AssetPackError::Canceled);
        EXPECT_EQ(request->error, "canceled");
        // Checked while the store is still open: the cancel itself has to clean up, not the
        // store's end or the next start.
        EXPECT_EQ(rig.Leftovers(), std::vector<std::string>{});
    }
    // What a killed run leaves: a part of the archive and a half-unpacked folder.
    Files::CreateDirectory(rig.install + "/.incoming");
    Files::WriteAllText(rig.install + "/.incoming/hd_assets.pack", "part of an archive");
    Files::CreateDirectory(rig.install + "/hd_assets.tmp/materials");
    // The text equals the listed pack.json, so even a half-unpacked folder with a right file in it
    // must not pass for the pack.
    Files::WriteAllText(rig.install + "/hd_assets.tmp/pack.json", R"({"name":"hd_assets"})");
    // No request is made and nothing is drained before the checks, so opening the store has to
    // clear the leftovers by itself.
    const std::unique_ptr<AssetPackStore> store = rig.Open();
    EXPECT_EQ(rig.Leftovers(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(rig.install + "/hd_assets.tmp"));
    EXPECT_FALSE(store->IsOnDevice("hd_assets"));
}

TEST(PackDownloads, APacedDownloadIsUnpackedAsItArrivesWithNoCopyOfTheArchiveOnDisk)
{
    DownloadRig rig;
    // Replaces the rig's archive and its entry. The sorted order puts MT_road.json ahead of
    // T_road.bin, so once the second file shows up the first must be there too.
    rig.manifest.packs[0] = WriteListedPack(rig.archives, "hd_assets", {{"materials/MT_road.json", "{}"},
                                                                        {"textures/T_road.bin", std::string(1'200'000, 't')}});
    // 1.2 million bytes take about 2.4 seconds at this rate: time to look at the folder midway,
    // and still well within the 10 allowed for each wait.
    rig.packs["hd_assets"].rateMegabytesPerSecond = 0.5;
    const std::unique_ptr<AssetPackStore> store = rig.Open();
    const auto request = store->Retrieve("hd_assets");
    // Watches the disk and not the request, since the point is what is written before the request
    // ends.
    ASSERT_TRUE(RunUntil([&] { rig.mainThread.Drain(); return fs::exists(rig.install + "/hd_assets.tmp/textures/T_road.bin"); }, 10.0));
    EXPECT_FALSE(request->isDone) << "the first files are written while the rest still comes";
    EXPECT_TRUE(fs::exists(rig.install + "/hd_assets.tmp/materials/MT_road.json"));
    EXPECT_FALSE(fs::exists(rig.install + "/.incoming"));
    EXPECT_FALSE(fs::exists(rig.install + "/hd_assets")) << "in place only once the archive's hash matched";
    ASSERT_TRUE(rig.Finish(*request));
    ASSERT_EQ(request->status, AssetPackStatus::Loaded) << request->error;
    // The file may have been partly written when it was first seen, so its full size is checked
    // once the pack is in place.
    EXPECT_EQ(Files::Size(rig.install + "/hd_assets/textures/T_road.bin").value, 1'200'000u);
    EXPECT_EQ(rig.Leftovers(), std::vector<std::string>{});
}
