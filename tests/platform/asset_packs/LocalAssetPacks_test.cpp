// The local pack store: only files the manifest vouches for are handed out, held-back packs download as the
// settings say, and a manifest or settings file that is wrong names what is wrong.
#include <gtest/gtest.h>

#include "platform/asset_packs.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/support/temp_folder.h"

namespace {
// Builds a manifest of one pack with one file, taking the hash and size from the text. The names
// are pasted in unescaped, so they must not hold quotes or backslashes.
std::string ManifestOf(const std::string& pack, const std::string& path, const std::string& text)
{
    return R"({"packs":[{"name":")" + pack + R"(","files":[{"path":")" + path + R"(","sha256":")" +
           Sha256Hex(AsByteView(text)) + R"(","size":)" + std::to_string(text.size()) + "}]}]}";
}

// The store is handed the queue and log and reads now through a lambda, so a store must not
// outlive its fixture. The tests declare stores after the fixture, which destroys them first.
struct StoreFixture {
    TempFolder folder;
    MainThreadQueue mainThread;
    Logger log;
    double now = 0.0;

    StoreFixture() { Write("hd_assets/props/horn.json", R"({"horn":1})"); }

    void Write(const std::string& path, const std::string& text)
    {
        const std::string full = folder / path;
        // Cuts the full path at its last slash to get the parent folder, which must exist before
        // the file is written.
        Files::CreateDirectory(full.substr(0, full.rfind('/')));
        Files::WriteAllText(full, text);
    }

    std::unique_ptr<AssetPackStore> Open(std::map<std::string, LocalPackSettings> packs = {})
    {
        LocalAssetPackStoreSettings settings;
        settings.packsFolder = folder.path();
        // The manifest always describes the text {"horn":1}, whatever is on disk. Writing other
        // text before Open is how a test makes a mismatch.
        settings.manifest = ParseAssetPackManifest(ManifestOf("hd_assets", "props/horn.json", R"({"horn":1})")).manifest;
        settings.packs = std::move(packs);
        settings.realSeconds = [this] { return now; };
        return MakeLocalAssetPackStore(mainThread, log, std::move(settings));
    }

    // Drains until the request is done, advancing the clock by `step` each time; false when it never ends.
    bool Finish(const AssetPackRequest& request, double step = 0.25, int drains = 100)
    {
        // Drains before moving the clock, so the first drain sees the time unchanged. The defaults
        // allow 100 drains of 0.25, or 25 seconds on the test's clock; a request already done
        // returns without a drain.
        for (int i = 0; i < drains && !request.isDone; ++i) {
            mainThread.Drain();
            now += step;
        }
        return request.isDone;
    }
};
}  // namespace

TEST(AssetPackManifest, OnlyPlainRelativeNamesAndWholeHashesAreAccepted)
{
    // A well-formed hash, so the cases with a bad path or pack name can fail only for that.
    const std::string hash(64, 'a');
    struct Case { const char* pack; const char* path; std::string sha; const char* error; };
    const Case cases[] = {
        {"hd_assets", "../secret", hash, "packs[0] (hd_assets).files[0]: the path is not a plain relative name"},
        {"hd_assets", "/etc/passwd", hash, "the path is not a plain relative name"},
        {"hd_assets", "a/./b", hash, "the path is not a plain relative name"},
        {"hd_assets", "a\\\\b", hash, "the path is not a plain relative name"},
        {"..", "a", hash, "packs[0]: the name is not a plain name"},
        {"hd_assets", "a", std::string(64, 'A'), "sha256 is not 64 lower-case hex digits"},
        {"hd_assets", "a", hash.substr(1), "sha256 is not 64 lower-case hex digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The path goes into the JSON as it stands: the case written with four backslashes puts
        // two in the text, which JSON reads as one.
        const std::string text = std::string(R"({"packs":[{"name":")") + c.pack + R"(","files":[{"path":")" +
                                 c.path + R"(","sha256":")" + c.sha + R"("}]}]})";
        const AssetPackManifestParse parsed = ParseAssetPackManifest(text);
        // Most cases give only the end of the message, so this looks for a part; the first also
        // pins the pack and file position.
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
        EXPECT_TRUE(parsed.manifest.packs.empty());
    }
    const std::string twice = R"({"packs":[{"name":"p","files":[]},{"name":"p","files":[]}]})";
    EXPECT_EQ(ParseAssetPackManifest(twice).error, "packs[1]: p is listed twice");
    const AssetPackManifestParse good = ParseAssetPackManifest(ManifestOf("hd_assets", "props/horn.json", "x"));
    ASSERT_EQ(good.error, "");
    EXPECT_EQ(good.manifest.packs[0].files[0].path, "props/horn.json");
    // The well-known SHA-256 result for "abc" checks the helper that ManifestOf relies on against
    // a value from outside.
    EXPECT_EQ(Sha256Hex(AsByteView("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(LocalAssetPacks, AnInstalledPackLoadsOnALaterDrainWithItsCheckedFiles)
{
    StoreFixture fixture;
    const auto store = fixture.Open();
    EXPECT_EQ(store->PackNames(), std::vector<std::string>{"hd_assets"});
    ASSERT_TRUE(store->IsOnDevice("hd_assets"));
    const auto request = store->Retrieve("hd_assets");
    // Retrieve must not finish inside the call, even for a pack already on the device; the result
    // comes with a later drain.
    EXPECT_FALSE(request->isDone);
    ASSERT_TRUE(fixture.Finish(*request));
    EXPECT_EQ(request->status, AssetPackStatus::Loaded);
    ASSERT_TRUE(request->contents);
    const Bytes* horn = request->contents->File("props/horn.json");
    ASSERT_NE(horn, nullptr);
    EXPECT_EQ(AsText(*horn), R"({"horn":1})");

    // An unknown name still gives a request, which ends with an error code like other failures.
    const auto unknown = store->Retrieve("extra_pack");
    ASSERT_TRUE(fixture.Finish(*unknown));
    EXPECT_EQ(unknown->error, "pack_not_found");
}

// A file changed after the manifest was made (same size, other bytes) is caught when the pack is read; a missing
// or resized file keeps the pack off the device from the start.
TEST(LocalAssetPacks, FilesThatDoNotMatchTheManifestAreNeverHandedOut)
{
    StoreFixture fixture;
    // Both texts are 10 bytes long, so the size check passes and only the hash can tell them
    // apart.
    fixture.Write("hd_assets/props/horn.json", R"({"horn":2})");
    const auto changed = fixture.Open();
    const auto request = changed->Retrieve("hd_assets");
    ASSERT_TRUE(fixture.Finish(*request));
    EXPECT_EQ(request->status, AssetPackStatus::Failed);
    EXPECT_EQ(request->error, "integrity_error");
    EXPECT_EQ(request->contents, nullptr);
    // After the failed read the store no longer counts the pack as on the device.
    EXPECT_FALSE(changed->IsOnDevice("hd_assets"));

    // This text is 12 bytes against the manifest's 10, so the new store rejects it without any
    // Retrieve.
    fixture.Write("hd_assets/props/horn.json", R"({"horn":100})");
    EXPECT_FALSE(fixture.Open()->IsOnDevice("hd_assets"));
}

TEST(LocalAssetPacks, AHeldBackPackDownloadsOverItsDelayOrFailsWithItsCode)
{
    StoreFixture fixture;
    const auto store = fixture.Open({{"hd_assets", {.onDevice = false, .delaySeconds = 2.0}}});
    EXPECT_FALSE(store->IsOnDevice("hd_assets"));
    const auto request = store->Retrieve("hd_assets");
    EXPECT_EQ(request->status, AssetPackStatus::Downloading);
    // The drains see the clock at 0, 0.25, 0.5, 0.75 and 1.0, so the last one is halfway through
    // the 2 second delay. The bounds 0.4 and 0.7 leave room around 0.5.
    for (int i = 0; i < 5; ++i) {
        fixture.mainThread.Drain();
        fixture.now += 0.25;
    }
    EXPECT_FALSE(request->isDone);
    EXPECT_GT(request->downloadProgress, 0.4f);
    EXPECT_LT(request->downloadProgress, 0.7f);
    ASSERT_TRUE(fixture.Finish(*request));
    EXPECT_EQ(request->status, AssetPackStatus::Loaded);
    EXPECT_TRUE(store->IsOnDevice("hd_assets"));

    // A second store over the same folder, with its own settings: the set failure code must come
    // back as the request's error, and the pack stays off the device.
    const auto failing = fixture.Open({{"hd_assets", {.onDevice = false, .failure = "network_error"}}});
    const auto failed = failing->Retrieve("hd_assets");
    ASSERT_TRUE(fixture.Finish(*failed));
    EXPECT_EQ(failed->status, AssetPackStatus::Failed);
    EXPECT_EQ(failed->error, "network_error");
    EXPECT_FALSE(failing->IsOnDevice("hd_assets"));

    // Back to the first store, where the pack did load, so there is something to remove. The
    // removal also finishes on a drain, and one is enough.
    const auto removal = store->Remove("hd_assets");
    fixture.mainThread.Drain();
    EXPECT_TRUE(removal->isDone && removal->success);
    EXPECT_FALSE(store->IsOnDevice("hd_assets"));
}

TEST(LocalAssetPacks, TheSettingsFileNamesItsBadEntryAndAMissingOneGivesTheDefaults)
{
    TempFolder data;
    // The folder is still empty here, and a missing settings file is not an error.
    EXPECT_EQ(ReadLocalPackSettings(data.path()).error, "");
    Files::WriteAllText(data / "pack_store.json",
                        R"({"packs":{"hd_assets":{"onDevice":false,"delaySeconds":3,"failure":"Skip"}}})");
    const LocalPackSettingsRead read = ReadLocalPackSettings(data.path());
    ASSERT_EQ(read.error, "");
    EXPECT_FALSE(read.packs.at("hd_assets").onDevice);
    EXPECT_EQ(read.packs.at("hd_assets").delaySeconds, 3.0);
    EXPECT_EQ(read.packs.at("hd_assets").failure, "Skip");
    Files::WriteAllText(data / "pack_store.json", R"({"packs":{"car_hd_assets":{"delaySeconds":-1}}})");
    // The message must match in full: the file's path, then the pack and the field at fault.
    EXPECT_EQ(ReadLocalPackSettings(data.path()).error,
              data / "pack_store.json" + ": packs.car_hd_assets delaySeconds is not a count of seconds");
    Files::WriteAllText(data / "pack_store.json", "{");
    // Only the start of the message is checked, so the parser's own wording may follow it.
    EXPECT_NE(ReadLocalPackSettings(data.path()).error.find("pack_store.json: not JSON"), std::string::npos);
}
